#pragma once
// The arithmetic reports its diagnostics on standard error; the tests read
// them back from there.

#include <iostream>
#include <sstream>
#include <string>

// Everything written to std::cerr while an object of this class lives.
class CerrCapture {
  public:
    CerrCapture() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    ~CerrCapture() { std::cerr.rdbuf(old_); }
    CerrCapture(const CerrCapture&) = delete;
    CerrCapture& operator=(const CerrCapture&) = delete;
    std::string Text() const { return text_.str(); }

  private:
    std::ostringstream text_;
    std::streambuf* old_;
};
