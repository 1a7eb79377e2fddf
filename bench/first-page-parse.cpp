// bench_firstpage_parse FILE
//
// The other reference of the cold start: a process that reads a stored
// content view and parses it with pugixml, ending with _exit() as the other
// two programs do (the document is not torn down).
#include <cstdio>
#include <pugixml.hpp>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_firstpage_parse FILE\n");
        return 2;
    }
    // Left alive on purpose: _exit() below skips its destructor.
    auto* document = new pugi::xml_document;
    const pugi::xml_parse_result result = document->load_file(argv[1]);
    if (!result || !document->first_child()) {
        std::fprintf(stderr, "bench_firstpage_parse: %s: %s\n", argv[1], result.description());
        _exit(1);
    }
    _exit(0);
}
