// Movies through FFmpeg: any container and codec the libraries know.
#pragma once
#include "platform/MovieDecoder.h"

namespace platform {

class FfmpegMovieDecoders : public MovieDecoders {
public:
    std::unique_ptr<MovieDecoder> Open(std::string_view enginePath) override;
};

}  // namespace platform
