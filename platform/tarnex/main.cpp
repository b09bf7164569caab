/* main.cpp - tarnex, the host of the directory source handlers */
#include "Tarnex.h"

int main(int argc, char **argv) { return tarnex::runTarnex(argc, argv); }
