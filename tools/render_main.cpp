/*
 * Runs the render command on the program's arguments and returns its exit status.
 */
#include <iostream>

#include "platform/CommandLine.h"
#include "tools/RenderCommand.h"

int main(int argc, char** argv)
{
    useBinaryStandardStreams();
    return runRenderCommand(commandArguments(argc, argv), standardOutput(), standardError());
}
