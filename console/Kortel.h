/* Kortel.h - the console tool's runs, usage and argument parsers */
#pragma once

class TMsgExp;

/* Prints the usage (both texts, with a key wait between them when standard
   input is a terminal) and returns. */
void PrintUsage();

/* Prints both usage texts without waiting between them (--help). */
void PrintHelp();

/* Prints the usage and ends the process with exit code 1. */
[[noreturn]] void PrintUsageAndExit();

/* Prints "\n", the formatted message and "\n", releases the library's
   records and ends the process with exit code 1. The message buffer is not
   printed. The format is always one of the program's own texts. */
[[noreturn]] void FatalMessage(const char *format, ...) __attribute__((format(printf, 1, 2)));

/* Selects the run from argv[1], runs it and prints the message buffer.
   Returns the process exit code: 0 when the run succeeded, else 1.
   --version and --help are answered with 0 and run nothing. */
int Dispatch(int argc, char **argv);

/* The runs. Each returns 1 for success and 0 for failure; report lines are
   in the message buffer, argument errors have been printed already.
   RunCreateXliff and RunCreateMsg get the arguments after the mode;
   RunUpdateXliff gets the mode itself as args[0]. */
int RunCreateXliff(int argc, char **args);
int RunUpdateXliff(int argc, char **args);
int RunCreateMsg(int argc, char **args);

/* The label options -p -v [-tv] [-lg] -st -ff from args[0] on. Builds the
   header of a create run (create 1) or of an update of the loaded file
   (create 0) and hands it to the library. Returns the number of arguments
   the labels occupy (4, 5 or 6), or -1: a missing option is printed with
   the usage, the update checks are appended to the message buffer. */
int ParseLabels(int create, int argc, char **args, int labelOnly);

/* Applies the message-file flags to the exporter in argument order.
   Returns 1, or 0 after printing "Error: Invalid option ..." and the
   usage. */
int ParseExportFlags(TMsgExp &exporter, int argc, char **args);
