// SaudeTavrex2015: the desktop program (built out in the desktop layer).
int main() { return 0; }
