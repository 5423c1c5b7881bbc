#include <iostream>

#include "tools/RenderCommand.h"

int main(int argc, char** argv)
{
    return runRenderCommand({argv + 1, argv + argc}, std::cout, std::cerr);
}
