#include "game/engine/SingleInstance.h"

#include <cstdio>
#include <string>

#include "game/base/CLog.h"
#include "game/engine/ProductDefinition.h"
#include "platform/Host.h"

bool CheckSingleInstance(std::unique_ptr<platform::NamedMutex>& appMutex)
{
    const ProductDefinition& product = Product();
    if (platform::NamedMutex::IsHeld(product.menuMutex)) {
        MessageBoxA(nullptr, "起動メニューが起動されています、起動メニューを終了して再度起動して下さい。",
                    product.title.c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Taking the mutex is the test: two copies starting together cannot both win it.
    std::string problem;
    appMutex = platform::NamedMutex::Create(product.appMutex, &problem);
    if (!appMutex && !problem.empty()) {
        // Not another copy: without a word the user would think one ran.
        std::fprintf(stderr, "game: cannot start: %s\n", problem.c_str());
        g_errorLog.Format("cannot start: %s", problem.c_str());
    }
    return appMutex != nullptr;
}
