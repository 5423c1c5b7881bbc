#include <iostream>

#include "analyze/AnalyzeCommand.h"

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    return runAnalyzeCommand({argv + 1, argv + argc}, std::cin, std::cout, std::cerr);
}
