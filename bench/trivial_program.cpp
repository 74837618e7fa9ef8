// The yardstick for a program's own start and exit.
int main() { return 0; }
