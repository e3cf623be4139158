// The fontconfig rules that map the game's face names to installed faces
// (platform/fonts/face-aliases.conf, built into the program).
#pragma once

namespace platform {

extern const char* const kFaceAliases;

}  // namespace platform
