// What the console's benchmark programs share: the application they run in, as
// the console sets it up, and a driver table whose functions do nothing.
#pragma once

// Points ecf::Driver at a table where every driver function returns 1 at once,
// so a command costs only the console's own work.
void UsaDriverInerte();

// The QApplication of a benchmark program, offscreen unless a platform is chosen,
// with the font the console gives the whole application at start-up.
class AplicacaoBench {
public:
    AplicacaoBench(int &argc, char **argv);
    ~AplicacaoBench();

private:
    struct Dados;
    Dados *d_;
};

// CPU time used by the calling thread, in seconds. The benchmarks time with it: on
// a machine shared with other work, wall-clock time mostly measures the others.
double TempoCpu();

// Runs the benchmarks the command line selects; returns the exit status.
int RodaBenchmarks(int argc, char **argv);
