#pragma once
// The verification key of a service note that the municipality accepted but whose key did not come back:
// typed by the user and written straight into the document manager's NFS-e table, so that the console can
// resolve the note.
#include "framework/filter.h"

namespace ui {
class Edit;
}

class TF_eDocSetaChaveNFSe : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocSetaChaveNFSe(QWidget* owner = nullptr);
    ui::Edit* edChave = nullptr;
    ui::Edit* edNFSe = nullptr;
    void B_OKClick() override;

    // Where the document manager's NFS-e database lies (setting "edoc/nfse_database").
    static QString caminhoBancoNFSe();
};
