#pragma once
// Every window has one global instance, created on first use: win::map(), win::dice() ...
// BROVA_WINDOW(name) defines the accessor in the window's source file.
#define BROVA_WINDOW(name)                                                                    \
    namespace brova::win {                                                                     \
    brova::name& name()                                                                        \
    {                                                                                          \
        static brova::name* instance = new brova::name;                                        \
        return *instance;                                                                      \
    }                                                                                          \
    }
