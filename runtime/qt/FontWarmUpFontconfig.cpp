/*
 * Runs fontconfig's FcInit on a thread; join() may be repeated.
 */
#include "FontWarmUp.h"

#include <fontconfig/fontconfig.h>

FontWarmUp::FontWarmUp() : m_thread([] { FcInit(); }) {}

void FontWarmUp::join()
{
    if (m_thread.joinable())
        m_thread.join();
}
