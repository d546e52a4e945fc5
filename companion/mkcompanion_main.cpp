// The tool's entry, apart from the project headers (they declare the DOS main).
int mkcompanion(int argc, char** argv);
int main(int argc, char** argv) { return mkcompanion(argc, argv); }
