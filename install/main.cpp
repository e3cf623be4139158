// The installer: for now it only explains how it is used.
#include <cstdio>

int main(int, char**)
{
    std::puts("usage: install\n"
              "  Installs the product from the data packed into this program, or uninstalls it\n"
              "  when it is already installed. The wizard is not available in this build yet.");
    return 0;
}
