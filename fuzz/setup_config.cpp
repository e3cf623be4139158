// Parses arbitrary configuration text; every page picture it names reads the input itself,
// so the bitmap and JPEG decoders see hostile bytes too.
#include <cstdint>
#include <string_view>

#include "install/data/ParseSetupConfig.h"

namespace {

class InputAsPicture : public PagePictureSource {
public:
    InputAsPicture(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Read(const std::string&, std::vector<uint8_t>& bytes) override
    {
        bytes.assign(data_, data_ + size_);
        return true;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetupConfig config;
    InputAsPicture pictures(data, size);
    ParseSetupConfig({reinterpret_cast<const char*>(data), size}, config, &pictures);
    if (config.pictureSlots.size() > kSetupSlotCount || config.animationSlots.size() > kSetupSlotCount)
        __builtin_trap();
    return 0;
}
