// A driver library that lacks almost every function: the console must refuse it
// clearly and end with status 2.
extern "C" __attribute__((visibility("default"))) int ECF_AbrePortaSerial()
{
    return 1;
}
extern "C" __attribute__((visibility("default"))) int ECF_FechaPortaSerial()
{
    return 1;
}
