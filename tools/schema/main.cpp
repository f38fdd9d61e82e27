// bw_schema FILE: writes the JSON Schema of every component's fields (see ComponentSchema.h).
#include <fstream>
#include <iostream>

#include "tools/schema/ComponentSchema.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: bw_schema FILE\n";
        return 2;
    }
    std::ofstream out(argv[1]);
    out << bw::ComponentSchema().dump(1) << "\n";
    if (!out) {
        std::cerr << "bw_schema: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
