/*
 * Refuses to start while the launch menu's mutex is held, then takes the program's own named
 * mutex; whether that succeeds decides the start.
 */
#include "game/engine/SingleInstance.h"

#include "game/engine/ProductDefinition.h"
#include "platform/Host.h"

bool CheckSingleInstance(std::unique_ptr<platform::NamedMutex>& appMutex)
{
    const ProductDefinition& product = Product();
    // This check comes first, so an open launch menu blocks start-up even when no other copy is
    // running.
    if (platform::NamedMutex::IsHeld(product.menuMutex)) {
        MessageBoxA(nullptr, "\x8b\x4e\x93\xae\x83\x81\x83\x6a\x83\x85\x81\x5b\x82\xaa\x8b\x4e\x93\xae\x82\xb3\x82\xea\x82\xc4\x82\xa2\x82\xdc\x82\xb7\x81\x41\x8b\x4e\x93\xae\x83\x81\x83\x6a\x83\x85\x81\x5b\x82\xf0\x8f\x49\x97\xb9\x82\xb5\x82\xc4\x8d\xc4\x93\x78\x8b\x4e\x93\xae\x82\xb5\x82\xc4\x89\xba\x82\xb3\x82\xa2\x81\x42",  // "起動メニューが起動されています、起動メニューを終了して再度起動して下さい。"
                    product.title.c_str(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Taking the mutex is the test: two copies starting together cannot both win it.
    appMutex = platform::NamedMutex::Create(product.appMutex);
    // A null mutex refuses the start with no message box here.
    return appMutex != nullptr;
}
