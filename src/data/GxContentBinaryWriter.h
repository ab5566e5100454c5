// The binary form of content files: a 16-byte tag and a big-endian version,
// then each value as its type code byte and its big-endian payload.
#pragma once

#include "data/GxContentWriterBase.h"

// Writes content in binary form. Each value becomes one PutBytes call on the base, with its code
// byte and big-endian payload; value names never reach the file.
class GxContentBinaryWriter : public GxContentWriterBase {
public:
    using GxContentWriterBase::GxContentWriterBase;
    using GxContentWriterBase::WriteString;

    bool WriteHeader(std::string_view tag, uint32_t version) override;
    bool WriteF64(std::string_view name, double value) override;
    bool WriteString(std::string_view name, std::u16string_view text) override;
    bool WriteBinary(std::string_view name, const void* data, uint32_t size) override;
    // Only `count` is written, after the list code, so a reader learns the element count before
    // the items. `name` and `second` are ignored.
    bool ListBegin(std::string_view name, std::string_view second, uint32_t count) override;
    bool ListEnd() override;
    bool TreeBegin(std::string_view name, std::string_view second) override;
    bool TreeEnd() override;
    bool TreeStratumBegin() override;
    bool TreeStratumEnd() override;

protected:
    // These overrides receive the value's type code; the payload width follows
    // GxContentFixedPayloadSize of that code.
    bool PutSigned(int code, std::string_view name, int64_t value) override;
    bool PutUnsigned(int code, std::string_view name, uint64_t value) override;
    bool PutFloats(int code, std::string_view name, const float* values, int count) override;
    bool PutInts(int code, std::string_view name, const int32_t* values, int count) override;

private:
    bool PutWords(int code, const uint32_t* words, int count);
    bool PutCode(uint8_t code);
    bool PutCodeAndLength(int code, uint32_t length);
};
