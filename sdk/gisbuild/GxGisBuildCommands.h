// The commands of the gisbuild tool, callable from tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Returns the exit status: 0 on success, 1 on failure, 2 on a usage error.
int GxGisBuildRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
