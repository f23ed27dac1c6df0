#pragma once
// "Parâmetros de Impressão do Certificado / Guia": the print parameters of one outgoing note's sanitary
// certificate or transit guide. It opens the note's certificate rows, hands them with its parameters to a
// certificate window of its own (hidden) and prints the layout the configuration names through the one
// caller routine of the layout table, which sizes the page, opens the job and closes it.
#include "framework/print_form.h"
#include "platform/report/text_printer.h"

namespace db {
class Query;
}
namespace ui {
class RadioGroup;
class Edit;
class NumericEdit;
class TimeEdit;
class Memo;
class Label;
}  // namespace ui

class TF_Rel_Nota_Avulsa_Certificado_Inspecao : public TF_Print_Form {
    Q_OBJECT
public:
    // The note (its key and number) and the company come from the row the caller selected.
    TF_Rel_Nota_Avulsa_Certificado_Inspecao(QWidget* owner, double sequencialNotaSaida, double notaSaida,
                                            double codigoEmpresa);
    ~TF_Rel_Nota_Avulsa_Certificado_Inspecao() override;

    ui::RadioGroup* rgTipoDocumento = nullptr;
    ui::Edit* edSerie = nullptr;
    ui::Edit* edGrau1 = nullptr;
    ui::Edit* edGrau2 = nullptr;
    ui::NumericEdit* edVias = nullptr;
    ui::TimeEdit* MovrenDateTimeEdit3 = nullptr;
    ui::Edit* edNumeroLacre = nullptr;
    ui::Edit* edtEstabelecimentoOrigem = nullptr;
    ui::Edit* edMeioTransporte = nullptr;
    ui::Edit* edPlaca = nullptr;
    ui::Memo* Memo1 = nullptr;
    ui::Edit* EdtSif = nullptr;
    ui::Label* LblSIF = nullptr;
    report::TextPrinter RDprint1;
    db::Query* Q_Relatorio = nullptr;
    db::Query* Q_RelatorioCaldrun = nullptr;
    db::Query* Q_Parametro_Impressao = nullptr;
    db::Query* Q_Verifica_Imprime_Dados = nullptr;

    int Col = 0;
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    double Total_Formulario_Qtde = 0;
    double Total_Formulario_Peso = 0;
    QString Consignatario_Ini, Consignatario_Fim, Destino_Ini, Destino_Fim;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    int layout_comestivel = 0;

    void FormShow();
    void B_VisualizaClick(QObject* Sender) override;
    void B_ImprimeClick(QObject* Sender) override { B_VisualizaClick(Sender); }
    void ImprimeCertificadoSanitario();
    void ImprimeGuiaTransito();
    // The edible flag of the note's products (edible first); none: "Não há produtos para imprimir!" and a
    // silent abort.
    int VerificaProdutoComestivelNaoComestivel();

    // The certificate rows of one note (:NOTA_SAIDA, its key), with the columns every layout reads.
    static QString sqlRelatorio(bool caldrun);

private:
    void imprime(const char* colunaConfiguracao, bool guia);
    double sequencialNotaSaida_, notaSaida_, codigoEmpresa_;
    bool visualiza_ = false;
};

extern TF_Rel_Nota_Avulsa_Certificado_Inspecao* F_Rel_Nota_Avulsa_Certificado_Inspecao;
