#pragma once

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

// The main window: the list goes into A, the listing comes out in B and the count in nfield.
class TForm1 : public vcl::TForm {
public:
    vcl::TEdit *A = nullptr;
    vcl::TEdit *B = nullptr;
    vcl::TEdit *C = nullptr;
    vcl::TButton *Button1 = nullptr;
    vcl::TEdit *nfield = nullptr;

    // The go command.
    void Button1Click(vcl::TObject *Sender);

    explicit TForm1(vcl::TComponent *Owner);
};

extern TForm1 *Form1;
