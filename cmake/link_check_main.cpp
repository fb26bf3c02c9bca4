// The layer link checks: an empty program that links one layer library whole.
int main() { return 0; }
