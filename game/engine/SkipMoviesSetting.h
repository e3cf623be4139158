// The settings file "sys\setting.ini" under the install folder, read once at start-up; its
// one key says whether movies are skipped.
#pragma once
#include <string>

// Creates "sys\" if needed, reads the skip-movies switch (1 when its value starts with
// "ON") or, when the file cannot be read, writes the file with the switch "OFF" and gives 0.
int ReadSkipMoviesSetting(const std::string& installFolder);
