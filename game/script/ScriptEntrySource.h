// Where scripts and tables come from: the entries of the script archive, by bare name.
// The interface has the archive reader's two calls, so the real archive plugs in through
// ArchiveEntrySource and tests can serve entries from memory.
#pragma once
#include <cstdint>

class ScriptEntrySource {
public:
    virtual ~ScriptEntrySource() = default;
    // 1 and the entry's size, or 0 (size 0) when the entry is missing.
    virtual int GetSize(const char* name, uint32_t* size) const = 0;
    // 1 after filling `buffer` with the whole entry, 0 on failure.
    virtual int Read(const char* name, uint8_t* buffer) const = 0;
};

// Adapts any archive with the same two calls (the content archive reader).
template <class Archive>
class ArchiveEntrySource : public ScriptEntrySource {
public:
    explicit ArchiveEntrySource(const Archive& archive) : archive_(archive) {}
    int GetSize(const char* name, uint32_t* size) const override { return archive_.GetSize(name, size); }
    int Read(const char* name, uint8_t* buffer) const override { return archive_.Read(name, buffer); }

private:
    const Archive& archive_;
};
