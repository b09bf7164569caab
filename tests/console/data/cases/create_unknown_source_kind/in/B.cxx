// Declares one int; a .cxx source, identical in in/ and out/.
int b;
