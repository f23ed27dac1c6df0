#pragma once
// Postal-code lookup: resolves a postal code through the postal-code web service and completes the city and
// postal-code tables with it (Consulta, no window shown), or searches by address in the window and resolves
// the chosen row (Pesquisa). The service host and the pieces of its authentication value are settings
// ("cep/host", "cep/hashPrefixo", "cep/hashDigito", "cep/hashSufixo").
#include <QList>
#include <QString>

#include "platform/ui/form.h"

class QTableWidget;
namespace ui {
class Button;
class Edit;
class NumericEdit;
}  // namespace ui

struct TDadosCEP {
    double IDCidade = 0;
    QString CodigoMunicipio, CEP, Endereco, UF, Municipio, Bairro;
};

class TF_CEP : public ui::Form {
    Q_OBJECT
  public:
    explicit TF_CEP(QWidget* owner = nullptr);

    ui::Edit* edtUf = nullptr;
    ui::Edit* edtMunic = nullptr;
    ui::Edit* edtBairro = nullptr;
    ui::Edit* edtEnd = nullptr;
    ui::NumericEdit* spnLimite = nullptr;
    QTableWidget* grdCep = nullptr;
    ui::Button* B_OK = nullptr;
    ui::Button* B_Cancela = nullptr;
    ui::Button* B_Localiza = nullptr;

    // The rows of the last search (Cep with its dash, Endereco, Bairro, Municipio, Uf).
    struct LinhaCDS {
        QString Cep, Endereco, Bairro, Municipio, Uf;
    };
    QList<LinhaCDS> CDS;

    TDadosCEP Dados;

    // 0 found (Dados filled, tables completed), -1 not found or malformed, 9 failure of the service or
    // tables.
    int Consulta(const QString& pCEP);
    // -2 when the window is not closed with OK, else Consulta of the chosen row.
    int Pesquisa();
    void Inicializa();
    void SincronizaTabelas();

    void B_LocalizaClick();

    // The installation identifier and the authentication value sent with every call.
    static QString IdentificacaoInstalacao();
    static QString GerarHashAut();
    static QString InfoSessao();
};

// "01310100" -> "01310-100": the dash before the sixth character.
QString InsereTracoCEP(const QString& cep);
