// The entry of a host tool, kept apart from the program headers, which give
// main the DOS programs' signature.
int TOOL_ENTRY(int argc, char** argv);
int main(int argc, char** argv) { return TOOL_ENTRY(argc, argv); }
