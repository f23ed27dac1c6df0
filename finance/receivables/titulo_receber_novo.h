#pragma once
// "Títulos a Receber" as the note windows use it: the receivables of a company, one title opened in its
// detail window for typing or altering, and each saved title linked to the note it belongs to (the
// stand-alone note with `avulsa`, otherwise the invoiced note being edited).
#include <QVariant>
#include <functional>
#include <optional>

#include "framework/detail_grid2.h"
#include "framework/entry_grid5.h"

namespace db {
class DataSource;
}
namespace ui {
class DBEdit;
class DBRadioGroup;
class MenuItem;
}  // namespace ui

// The order and note a new receivable belongs to, while a window offers one (the invoiced-note browser or
// the stand-alone note window set it; empty when none is open).
struct NotaDoTitulo {
    QVariant pedido, nota;
};
using OrigemNotaTitulo = std::function<std::optional<NotaDoTitulo>()>;
OrigemNotaTitulo& NotaFaturadaDoTitulo();
OrigemNotaTitulo& NotaAvulsaDoTitulo();

class TF_Titulo_Receber_Novo_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo_Detalhe(QWidget* owner);
    ~TF_Titulo_Receber_Novo_Detalhe() override;
    ui::DBRadioGroup* MovrenDBRadioGroup1 = nullptr;  // origin
    ui::DBEdit *EdtNumero, *EdtVencimento, *EdtValor, *EdtCliente;
    void FormShow() override;

  private:
    db::DataSource* ds_ = nullptr;
};

class TF_Titulo_Receber_Novo : public TF_EntryGrid5 {
    Q_OBJECT
  public:
    explicit TF_Titulo_Receber_Novo(QWidget* owner);
    ~TF_Titulo_Receber_Novo() override;
    bool avulsa = false;
    double vSeqNotaSaida = 0;
    db::Query* Q_Empresa = nullptr;
    db::Query* Q_Titulo_Receber = nullptr;  // MainTable
    TF_Titulo_Receber_Novo_Detalhe* detalhe() const { return detalhe_; }
    // Opens the titles of `empresa` (0: every company) for `chave` (-1: none) in the situations asked.
    void Abre(const QVariant& empresa, const QVariant& chave, const QString& aberto = "S", const QString& liquidado = "N",
              const QString& vencido = "N");
    void Q_Titulo_ReceberAfterInsert();
    void Q_Titulo_ReceberAfterPost();

  private:
    TF_Titulo_Receber_Novo_Detalhe* detalhe_ = nullptr;
};

extern TF_Titulo_Receber_Novo_Detalhe* F_Titulo_Receber_Novo_Detalhe;
