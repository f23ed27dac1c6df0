#pragma once
// The documents that go with the selected freights (CT-e listed under KORVA.CLAUSULA_IN key 16): the service
// contract with a subcontracted carrier and the declarations a paying entity requires, filled from the
// document models stored in the database, plus the freight letter and the trip's fuelling document the
// console produces. Word-processing models (DOCX, ODT) get their "<<FIELD>>" placeholders replaced by the
// rows of the model's queries, one filled copy per row, in a private temporary folder; a preview opens
// them with the desktop's program, a print sends them to the printer and waits for its queue.
#include <QMap>
#include <QTemporaryDir>

#include "framework/print_form5.h"

class TConsoleEdoc;
namespace db {
class Query;
}
namespace ui {
class CheckBox;
}

class TF_eDocImpressaoDocumentos : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocImpressaoDocumentos(TConsoleEdoc* console);
    ~TF_eDocImpressaoDocumentos() override;

    ui::CheckBox* chkContrato = nullptr;
    ui::CheckBox* chkDeclaracao = nullptr;
    ui::CheckBox* chkCartaFrete = nullptr;
    ui::CheckBox* chkAbastecimento = nullptr;
    db::Query* ppQ_Reports = nullptr;
    QString DiretorioTemp;
    int cont = 0;
    // The filled documents of the last run, in the order produced.
    QStringList documentosGerados;

    void FormShow();
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override { B_VisualizaClick(Sender); }

    // Replaces every "<<NAME>>" of the values in the document's text parts (DOCX or ODT) and writes the copy.
    static void preencheModelo(const QString& modelo, const QString& destino, const QMap<QString, QString>& valores);

private:
    void executa(bool imprimir);
    void geraModelo(bool imprimir);
    TConsoleEdoc* console_;
    QTemporaryDir temporaria_;
};

extern TF_eDocImpressaoDocumentos* F_eDocImpressaoDocumentos;
