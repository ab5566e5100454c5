// The commands of the gxcontent tool, callable from tests.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Returns the exit status: 0 on success, 1 on failure, 2 on a usage error.
int GxContentRun(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
