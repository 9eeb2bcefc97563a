// SaudeTavrex2015: the desktop program, started by the product line's main module as
// "SaudeTavrex2015 ok <anything> <user>" (optionally "--ini FILE").
#include "app/inicio.h"

int main(int argc, char** argv) { return app::executa(argc, argv); }
