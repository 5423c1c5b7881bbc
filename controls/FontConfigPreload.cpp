/*
 * Runs FcInit on a thread started at construction and joins it once, in wait or in the destructor.
 */
#include "controls/FontConfigPreload.h"

#include <fontconfig/fontconfig.h>

FontConfigPreload::FontConfigPreload() : thread_([] { FcInit(); }) {}

FontConfigPreload::~FontConfigPreload()
{
    wait();
}

void FontConfigPreload::wait()
{
    if (thread_.joinable())
        thread_.join();
}
