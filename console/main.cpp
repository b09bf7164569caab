/* main.cpp - Kortel, the console message tool */
#include "Kortel.h"

int main(int argc, char **argv) { return Dispatch(argc, argv); }
