#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The calls made to services whose subsystems are not built yet. Each such service notes its
// name here, so the order in which the application reaches them can be seen and tested.
// Main thread.
namespace voidhaul::stand_ins {

void note(const char* call);
// The call and the object it was given, "<call> <address>", so a test can see which one.
void note_with(const char* call, const void* subject);
std::string with_subject(const char* call, const void* subject);
const std::vector<std::string>& calls();
std::size_t count(const std::string& call);
void clear();

}  // namespace voidhaul::stand_ins
