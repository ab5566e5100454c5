// The screens the game can switch to, by name, in start-up order: each with
// the function that creates its sequence task under a parent. Higher folders
// fill it at start-up; the core creates every registered sequence under the
// root task, so ChangeSequenceByName finds them from the first frame on.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class GxTaskBase;
class GxTaskManage;

// Creates the sequence task under `parent`; the task carries the name it was
// registered under.
using GxSequenceFactory = std::function<GxTaskBase*(GxTaskBase* parent)>;

class GxSequenceRegistry {
public:
    // False (and logged) for an empty name or one registered before.
    bool Register(std::u16string_view name, GxSequenceFactory factory);
    // Registers the sequence that runs beside every screen and takes every
    // notification first; there is at most one.
    bool RegisterSystem(std::u16string_view name, GxSequenceFactory factory);

    // Creates every registered sequence under the manager's root task in
    // start-up order and records the system sequence with the manager. A
    // factory whose task does not answer to its registered name is logged.
    void CreateSequences(GxTaskManage& manage) const;

private:
    struct Entry {
        std::u16string name;
        GxSequenceFactory factory;
        bool system = false;
    };

    bool Add(std::u16string_view name, GxSequenceFactory factory, bool system);

    std::vector<Entry> m_Entries;
};
