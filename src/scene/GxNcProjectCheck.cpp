// Repairs of damaged project content. Playback relies on ascending key times
// (binary search, interpolation factors between 0 and 1) and on nested motions
// forming no loop (each level would multiply the work of the one above).
#include "scene/GxNcProjectCheck.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "base/GxLog.h"
#include "scene/GxNcProject.h"

namespace {

// Names one layer for the error lines. It holds only references, so it is built per layer inside
// the walk and must not outlive the group, motion and layer it names.
struct KeyPlace {
    const GxNcMotionGroup& group;
    const GxNcMotion& motion;
    const GxNcLayerTrack& layer;
};

// `isBad`(key, time of the last kept key or null) decides; kept keys keep their order.
template <typename Key, typename IsBad>
void DropKeys(std::vector<Key>& keys, const KeyPlace& place, const char16_t* message, IsBad isBad)
{
    // The kept key's time is copied, not pointed at inside the vector, because remove_if moves
    // kept keys forward and could overwrite the key such a pointer names. lastKept stays null
    // until a key is kept, so the first surviving key is never judged out of order.
    int32_t lastTime = 0;
    const int32_t* lastKept = nullptr;
    const auto kept = std::remove_if(keys.begin(), keys.end(), [&](const Key& key) {
        if (isBad(key, lastKept)) {
            ErrorLog(message, place.group.m_MotionGroupName, place.motion.m_MotionName, place.layer.m_LayerName,
                     key.m_Time);
            return true;
        }
        lastTime = key.m_Time;
        lastKept = &lastTime;
        return false;
    });
    keys.erase(kept, keys.end());
}

constexpr char16_t kOutOfOrder[] = u"GxNcProject/KeyFrame Out Of Order MotionGroup:%s Motion:%s Layer:%s Time:%d\n";
constexpr char16_t kNegativeSize[] = u"GxNcProject/Negative Size MotionGroup:%s Motion:%s Layer:%s Time:%d\n";

template <typename Key>
void DropUnordered(std::vector<Key>& keys, const KeyPlace& place)
{
    // Each key is compared with the last kept key, not with the key before it. Times 0, 30, 10, 20
    // keep 0 and 30 and drop both 10 and 20. Equal times are kept.
    DropKeys(keys, place, kOutOfOrder,
             [](const Key& key, const int32_t* lastTime) { return lastTime && key.m_Time < *lastTime; });
}

void CheckLayer(GxNcLayerTrack& layer, const KeyPlace& place)
{
    // Negative sizes are dropped first, so a dropped bad-size key never becomes the time that the
    // later order check measures against.
    DropKeys(layer.imageKeys, place, kNegativeSize,
             [](const GxNcImageKey& key, const int32_t*) { return key.m_Width < 0 || key.m_Height < 0; });
    DropUnordered(layer.imageKeys, place);
    DropUnordered(layer.positionKeys, place);
    DropUnordered(layer.scaleKeys, place);
    DropUnordered(layer.rotationKeys, place);
    DropUnordered(layer.pivotKeys, place);
    DropUnordered(layer.scaleFactorKeys, place);
    DropUnordered(layer.opacityKeys, place);
    DropUnordered(layer.visibilityKeys, place);
    DropUnordered(layer.vertexOffsetKeys, place);
    DropUnordered(layer.vertexColorKeys, place);
    DropUnordered(layer.secondVector2Keys, place);
}

// True when `target` is `home` or nests it through any chain of image keys.
bool Reaches(const GxNcMotion* target, const GxNcMotion* home)
{
    std::vector<const GxNcMotion*> pending{target};
    std::unordered_set<const GxNcMotion*> seen{target};
    while (!pending.empty()) {
        const GxNcMotion* motion = pending.back();
        pending.pop_back();
        // The test is made on pop, so a target equal to home (a motion nesting itself) also
        // counts. The seen set visits each motion once, so loops that avoid home, and motions
        // shared by several keys, still end. With A keying B and B keying A, Reaches(B, A) pops B,
        // pushes A, then pops A and returns true.
        if (motion == home) return true;
        for (const GxNcLayerTrack& layer : motion->layers) {
            for (const GxNcImageKey& key : layer.imageKeys) {
                if (key.motion && seen.insert(key.motion).second) pending.push_back(key.motion);
            }
        }
    }
    return false;
}

}  // namespace

void GxNcDropBadKeys(GxNcProject& project)
{
    GxNcForEachLayer(project, [](const GxNcMotionGroup& group, const GxNcMotion& motion, GxNcLayerTrack& layer) {
        CheckLayer(layer, KeyPlace{group, motion, layer});
    });
}

void GxNcCutNestedMotionLoops(GxNcProject& project)
{
    GxNcForEachLayer(project, [](const GxNcMotionGroup& group, const GxNcMotion& motion, GxNcLayerTrack& layer) {
        for (GxNcImageKey& key : layer.imageKeys) {
            // Each cut changes the graph that later checks walk. With A keying B and B keying A,
            // and A visited first, A's key is cut; then Reaches(A, B) finds no path, so B's key
            // stays and only one link of the loop goes.
            if (!key.motion || !Reaches(key.motion, &motion)) continue;
            ErrorLog(u"GxNcProject/Nested Motion Loop MotionGroup:%s Motion:%s Layer:%s Time:%d -> MotionGroup:%s "
                     u"Motion:%s\n",
                     group.m_MotionGroupName, motion.m_MotionName, layer.m_LayerName, key.m_Time,
                     key.m_MotionGroupName, key.m_MotionName);
            key.motion = nullptr;
        }
    });
}
