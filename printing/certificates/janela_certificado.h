#pragma once
// The certificate windows the plants' layouts print from. A layout reads the window as a record of
// components and fields, through the address of the variable that holds it:
// - TF_CertificadoInspecao: the shipment's certificate or guide (orders of a load, their report rows, the
//   print parameters and the running values the layouts share);
// - TF_CertificadoInspecaoAvulsa: a certificate typed by hand (its own items and plain edits).
// Each window carries the two name sets its callers use for the same slot: the component names and the role
// names the dispatcher and the oldest layouts speak of (Q_Relatorio, Consignatario_Primeiro, ...). A role
// name is a reference to the slot, never a copy.
//
// The windows here also stand in for the host's own certificate windows: F_CertificadoInspecao picks a load
// and its orders and prints any layout of the table page after page; F_CertificadoInspecaoAvulsa types the
// items of a stand-alone certificate.
#include <QString>

#include "platform/report/text_printer.h"
#include "platform/ui/form.h"

namespace db {
class Query;
class DataSource;
}  // namespace db

namespace ui {
class Edit;
class NumericEdit;
class CheckBox;
class RadioGroup;
class DateEdit;
class TimeEdit;
class Memo;
class DBMemo;
class DBGrid;
class SpeedButton;
class ComboBox;
}  // namespace ui

class TF_CertificadoInspecao : public ui::Form {
    Q_OBJECT
public:
    explicit TF_CertificadoInspecao(QWidget* owner = nullptr, const QString& name = QStringLiteral("F_CertificadoInspecao"));
    ~TF_CertificadoInspecao() override;

    // --- Slots, in the window's order -------------------------------------------------------------------
    db::Query* Q_Empresa = nullptr;               // CIDADE ("city - UF"), NOME_EMPRESA
    report::TextPrinter* RDprint1 = nullptr;      // compact and unrolled layouts, shared blocks
    db::Query* Q_RelatorioCertificado = nullptr;  // the report rows (columns below)
    ui::DBGrid* DBGrid2 = nullptr;                // the load's orders, multiple selection
    db::Query* Q_Pedidos = nullptr;               // SEQUENCIAL_PEDIDO, OBSERVACAO_CERTIFICADO
    db::Query* Q_Verifica_Imprime_Dados = nullptr;  // IMPRIME_DADOS_CERTIFICADO, SOMA_FRETE_NOTA
    db::Query* Q_SIF = nullptr;                   // SIF of the plants that produced the orders' lots
    report::TextPrinter* RDprint2 = nullptr;      // the first-generation layouts
    ui::RadioGroup* MovrenRadioGroup1 = nullptr;  // 0 guide, 1 certificate, 2 additional certificate
    ui::Edit* edSerie = nullptr;
    ui::Edit* edGrau2 = nullptr;
    ui::NumericEdit* edVias = nullptr;
    ui::Edit* edGrau1 = nullptr;
    ui::Edit* edit_notas = nullptr;
    ui::Edit* edit_consignatario = nullptr;
    ui::Edit* edit_destino = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;           // "Imprime Data de Validade"
    ui::TimeEdit* MovrenDateTimeEdit3 = nullptr;  // seal time; 0 = not given
    ui::Edit* edtPontoEmbarque = nullptr;
    ui::Edit* edtMarca = nullptr;
    ui::Edit* edtEstabelecimentoOrigem = nullptr;
    ui::Edit* edtRemetente = nullptr;
    ui::Edit* edtEmbarcador = nullptr;
    ui::CheckBox* CheckBox2 = nullptr;  // "Com Desdobramento de Transferência"
    ui::Edit* EdtSIF = nullptr;
    ui::DBMemo* DBMemo1 = nullptr;  // OBSERVACAO_CERTIFICADO of Q_Pedidos
    ui::Memo* Memo1 = nullptr;      // "Observações Corpo", word-wrapped at kLarguraMemo
    ui::Edit* edObsGeral = nullptr;
    ui::Edit* edit_embarcador = nullptr;
    ui::Edit* edit_remetente = nullptr;
    ui::DateEdit* edit_data_emissao = nullptr;  // 0 or less = not given
    int Col = 0;
    bool ImprimeDiversos = false;
    bool ChecouDiversos = false;
    QString Consignatario_Ini;
    QString Consignatario_Fim;
    QString Destino_Ini;
    QString Destino_Fim;
    double Total_Quantidade = 0;
    double Total_Peso = 0;
    QString Consignatario_Certificado;
    QString Destino_Certificado;
    double Total_Formulario_Qtde = 0;
    double Total_Formulario_Peso = 0;
    int Numero_Documento = 0;
    int Contador_Diversos = 0;
    int layout_comestivel = 0;

    // --- Role names of the same slots ---------------------------------------------------------------------
    db::Query*& Q_Relatorio = Q_RelatorioCertificado;
    QString& Consignatario_Primeiro = Consignatario_Certificado;
    QString& Destino_Primeiro = Destino_Certificado;
    int& Quantidade_Documentos = Contador_Diversos;

    // The width (characters) at which Memo1's lines are counted and read.
    static constexpr int kLarguraMemo = 100;

    // --- The host-window stand-in ------------------------------------------------------------------------
    ui::Edit* edRomaneio = nullptr;       // the load
    ui::Edit* edNumeroDocumento = nullptr;  // the number of the certificate or guide
    ui::ComboBox* cbLayout = nullptr;     // the layout printed (names of the layout table)
    ui::SpeedButton* B_Pesquisa = nullptr;
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Sair = nullptr;
    db::DataSource* DS_Pedidos = nullptr;

    // Opens the load's orders (and the company's queries) for the load typed in edRomaneio.
    void B_PesquisaClick();
    // Prints (or previews) the chosen layout for the orders ticked in DBGrid2.
    void B_VisualizaClick(QObject* Sender);
    // The report rows of the orders in id list key 0, with every column the layouts read.
    static QString sqlRelatorio();
    // The report's production and validity column: the dates of the entry lots that went with the order's
    // product (one date, or the first and the last when the lots differ); empty when no lot holds one. One
    // line of the report's SQL, its alias on the same line.
    static QString sqlProducaoValidade();

private:
    report::TextPrinter impressora1_, impressora2_;
};

// The module's certificate-window variable: the window a layout is printing from.
extern TF_CertificadoInspecao* F_CertificadoInspecao;

class TF_CertificadoInspecaoAvulsa : public ui::Form {
    Q_OBJECT
public:
    explicit TF_CertificadoInspecaoAvulsa(QWidget* owner = nullptr,
                                          const QString& name = QStringLiteral("F_CertificadoInspecaoAvulsa"));
    ~TF_CertificadoInspecaoAvulsa() override;

    ui::Edit* Edit2 = nullptr;   // consignee
    ui::Edit* Edit3 = nullptr;   // means of transport
    ui::Edit* Edit4 = nullptr;   // destination
    ui::Edit* Edit5 = nullptr;   // seal time, as text
    ui::Edit* Edit6 = nullptr;   // seal number
    ui::Edit* Edit7 = nullptr;   // copies, as text
    db::Query* Q_Certificado_Avulsa = nullptr;  // DESCRICAO, PESO, VOLUME, NATUREZA
    report::TextPrinter* RDprint1 = nullptr;
    ui::Edit* Edit9 = nullptr;   // series
    ui::Edit* Edit8 = nullptr;   // note number
    db::Query* Q_Empresa = nullptr;  // DESCRICAO_CIDADE
    ui::Edit* Edit10 = nullptr;  // temperature
    ui::Edit* Edit11 = nullptr;  // word after the temperature
    ui::Edit* Edit12 = nullptr;  // boarding point
    ui::Edit* Edit13 = nullptr;  // sender
    ui::Edit* Edit14 = nullptr;  // establishment of origin
    ui::Edit* Edit15 = nullptr;  // shipper
    ui::Memo* Memo1 = nullptr;

    ui::Edit*& editConsignatario = Edit2;
    ui::Edit*& editMeioTransporte = Edit3;
    ui::Edit*& editDestino = Edit4;
    ui::Edit*& editHoraLacre = Edit5;
    ui::Edit*& editNumeroLacre = Edit6;
    ui::Edit*& editVias = Edit7;
    ui::Edit*& editSerie = Edit9;
    ui::Edit*& editNotaFiscal = Edit8;
    ui::Edit*& editGrau1 = Edit10;
    ui::Edit*& editGrau2 = Edit11;
    ui::Edit*& editPontoEmbarque = Edit12;
    ui::Edit*& editRemetente = Edit13;
    ui::Edit*& editEstabelecimentoOrigem = Edit14;
    ui::Edit*& editEmbarcador = Edit15;

    // --- The host-window stand-in: items typed into KORVA_VEN.TEMP_CERTIFICADO_AVULSA ----------------
    // The list shows the typed items; a click on one puts it into the item fields, where Altera changes
    // it and Exclui deletes it. The items are the window's scratch rows: closing the window clears them,
    // so the next certificate starts with none.
    ui::Edit* edProduto = nullptr;
    ui::NumericEdit* edPeso = nullptr;
    ui::NumericEdit* edVolume = nullptr;
    ui::Edit* edNatureza = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    db::DataSource* DS_Certificado_Avulsa = nullptr;
    ui::ComboBox* cbLayout = nullptr;
    ui::SpeedButton* B_Inclui = nullptr;
    ui::SpeedButton* B_Altera = nullptr;
    ui::SpeedButton* B_Exclui = nullptr;
    ui::SpeedButton* B_Visualiza = nullptr;
    ui::SpeedButton* B_Imprime = nullptr;
    ui::SpeedButton* B_Sair = nullptr;

    // Adds the typed product (by code) with its weight, volume and nature.
    void B_IncluiClick();
    // The item chosen in the list takes the typed product, weight, volume and nature.
    void B_AlteraClick();
    // Deletes the item chosen in the list, once the user confirms.
    void B_ExcluiClick();
    void B_VisualizaClick(QObject* Sender);

private:
    report::TextPrinter impressora_;
};

extern TF_CertificadoInspecaoAvulsa* F_CertificadoInspecaoAvulsa;
