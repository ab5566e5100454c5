// The script variables kept in the permanent data. The data layer writes the
// permanent file but cannot see the script engine, which sits above it; the
// script layer supplies this to put its records in place.
#pragma once

class GxContentReaderBase;
class GxContentWriterBase;

class GxPermanentVariables {
public:
    virtual ~GxPermanentVariables() = default;
    virtual bool Save(GxContentWriterBase& writer) = 0;
    // Merges the saved variables into the running ones.
    virtual bool Load(GxContentReaderBase& reader) = 0;
};
