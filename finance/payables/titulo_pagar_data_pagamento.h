#pragma once
// Payment receipts of the selected payable titles: the payee declares having received their payment. The
// installation chooses one of six layouts; two of them receipt the payments of one date, asked here.
#include <QDate>
#include <QImage>
#include <QList>
#include <QPair>
#include <optional>

#include "framework/filter.h"
#include "platform/report/document.h"

namespace db {
class Query;
}
namespace ui {
class DateEdit;
}

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QWidget* owner);
    ui::DateEdit* data_pagamento = nullptr;
    double v_valor_titulo = 0;
    QString v_lista_valor_liquidado = "N";
    db::Query *Q_Empresa_Report = nullptr, *Q_Recibo = nullptr, *Q_HistoricoPagamento = nullptr, *Q_Recibo_layoutA = nullptr,
              *Q_Pagamento = nullptr, *Q_FormaPagamento = nullptr;

    void B_OKClick() override;
    // The receipts of the selected titles (id list key 0) in the layout: "LAYOUT_B" to "LAYOUT_F", anything
    // else layout A.
    report::Document Recibos(const QString& layout, const QVariant& empresa);
    // Opens the receipt rows for the layout and the date parameter (null outside 1970 to ten years ahead).
    void AbreRecibo(const QString& layout);
    // What the payee of the current receipt row received (its payment lines' sum).
    double PagoAoPagador();
    // The parameter date of a receipt run.
    QVariant DataParametro() const;

    // "05 de MARÇO de 2024"; `padded`: the month's name blank-padded to the longest name.
    static QString AtualEmissao(const QDate& data, bool padded = false);
    // The reference line of a date's payments.
    static QString Qualificador(int qtdBaixas, const QDate& dataBaixa, const QDate& dataPagamento);
    static QString Extenso(double valor);

private:
    // A receipt's remarks: the title line ("Título No. ...: ", blank for the title's further payments) and
    // the payment's remark.
    using Observacoes = QList<QPair<QString, QString>>;
    // The receipt's figure and words are both `recebido`; `quitado`: none of the payee's titles is open.
    void corpo(report::Page& p, double topo, const QString& layout, double recebido, const QString& referencia,
               const QStringList& formas, const Observacoes& observacoes, const QString& copia, bool quitado);
    // Opens a query of one payee's lines for the payee (and the paying company) of the current receipt row.
    void abreDoPagador(db::Query& q);
    // The company's logo, read once for the window's receipts; null when it has none.
    const QImage* logo();
    std::optional<QImage> logo_;
    bool logoLido_ = false;
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;
