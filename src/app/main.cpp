#include "platform/application.h"
#include "shell/forms.h"

int main(int argc, char** argv) {
    TApplication app(argc, argv);
    int code = 0;
    try {
        CreateForms();
        code = app.exec();
    } catch (...) {
        HandleCurrentException();
        code = 1;
    }
    DestroyForms();
    return code;
}
