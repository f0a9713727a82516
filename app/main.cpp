// Entry point of the demo.
int main() { return 0; }
