// Keys queued for the program to read, as the keyboard would send them.
#pragma once

#include <initializer_list>
#include <string>

namespace test_support {

// Key bytes; an extended key is 0 and its scan code.
void queue_keys(std::initializer_list<int> bytes);
// The bytes of the text, one key each.
void queue_text(const std::string& text);
// An extended key: 0 and the scan code.
void queue_extended(int scan_code);

}  // namespace test_support
