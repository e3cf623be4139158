#include "game/engine/SingleInstance.h"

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
    appMutex = platform::NamedMutex::Create(product.appMutex);
    return appMutex != nullptr;
}
