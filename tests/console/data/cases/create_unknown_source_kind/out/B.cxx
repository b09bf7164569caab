// The same declaration as in in/: the run leaves this source unchanged.
int b;
