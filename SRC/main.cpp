// The program's entry point.
#include <cstdio>
#include <cstring>

static void print_usage()
{
    std::puts("Usage: vantrel [options]\n"
              "  --help            show this text and exit");
}

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            print_usage();
            return 0;
        }
    }
    return 0;
}
