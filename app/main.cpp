#include "ui/Unit1.h"
#include "vcl/Forms.h"

int main(int argc, char *argv[]) {
    vcl::TApplication::Create(argc, argv);
    vcl::Application->Initialize();
    vcl::Application->SetDesktopFileName(NUMBERLIST_APP_ID);
    vcl::Application->CreateForm(Form1);
    vcl::Application->Run();
    return vcl::Application->ExitCode();
}
