#include <iostream>

#include "analyze/AnalyzeCommand.h"
#include "analyze/PlotOutput.h"
#include "platform/CommandLine.h"

int main(int argc, char** argv)
{
    useBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args = commandArguments(argc, argv);
    const PlotToolkit plotToolkit(args, argc, argv);
    return runAnalyzeCommand(args, std::cin, std::cout, std::cerr);
}
