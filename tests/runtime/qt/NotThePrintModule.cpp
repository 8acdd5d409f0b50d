// A library that loads but is not the print module: it has no entry point of the module's name.

extern "C" __attribute__((visibility("default"))) int spartixSomethingElse()
{
    return 42;
}
