#pragma once
// A message of the model's for a person: the program's own text (Russian,
// the source language of the translations) with %1, %2, ... for its
// arguments, so that the windows and the command line can translate the
// text and then put the arguments in. Standard C++ only.

#include <string>
#include <vector>

struct TMessage {
    std::string Template;
    std::vector<std::string> Args;
    // The text with its arguments put in, untranslated.
    std::string Text() const { return Fill(Template, Args); }
    static std::string Fill(const std::string& text, const std::vector<std::string>& args) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
                const std::size_t k = std::size_t(text[i + 1] - '1');
                if (k < args.size()) {
                    out += args[k];
                    ++i;
                    continue;
                }
            }
            out += text[i];
        }
        return out;
    }
};

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif
