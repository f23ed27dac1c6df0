#pragma once
// Voiding of NF-e (model 55) or NFS-e number ranges of the current company, through the document manager or,
// for NF-e in component mode, through the component console; the voided ranges are kept with the returned
// protocol. The checks and the reading of the manager's reply serve the CT-e dialog too.
#include <memory>

#include "framework/detail_grid5.h"

namespace edoc::manager {
class ClienteManager;
}
namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class ComboBox;
class DBEdit;
class DBGrid;
}  // namespace ui

// Entry checks shared by the voiding dialogs; each refusal shows its message and aborts silently.
void validaFaixaInutilizacao(db::Query& entrada);
// Accepted only with "|102|" and without "EXCEPTION", "REJEICAO" or "Rejeição"; otherwise raises the text
// after the reply's second comma (the whole reply when it has none).
void validaExceptionInutilizacao(const QString& resposta);
// Protocol (the first word once "|" and ";" are blanks) and message (after the next "," or, for CT-e,
// after the next blank).
void lerRetornoInutilizacaoManager(const QString& resposta, bool cte, QString& protocolo, QString& mensagem);
// Two-digit year of the database date ("05" for 2005).
QString anoInutilizacao();

class TInutilizacaoBase : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TInutilizacaoBase(QWidget* owner, const QString& name);
    ~TInutilizacaoBase() override;

    QString ServerURL;
    db::Query* Q_Inutilizacoes = nullptr;
    db::DataSource* DS_Inutilizacoes = nullptr;
    ui::DBGrid* DBGrid1 = nullptr;
    ui::DBEdit* edtSerie = nullptr;
    ui::DBEdit* edtFaixaInicial = nullptr;
    ui::DBEdit* edtFaixaFinal = nullptr;
    ui::DBEdit* edtMotivo = nullptr;

    void B_GravaClick() override;
    virtual void inutiliza() = 0;
    void setarProtocolo(const QString& p);
    void setarRetorno(const QString& r);
    static QString ultimoProtocolo();
    static QString ultimoRetorno();

protected:
    void montaEntrada(db::Query* entrada, db::DataSource* ds);
    // Posts the entry row with the protocol and writes it.
    void gravaEntrada(db::Query& entrada, const QString& protocolo);
    std::unique_ptr<edoc::manager::ClienteManager> conexao_;
};

class TF_Inutilizacao_eDoc : public TInutilizacaoBase {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QWidget* owner = nullptr);
    ~TF_Inutilizacao_eDoc() override;

    db::Query* Q_inutilizacaoEdoc = nullptr;
    db::UpdateSql* UPD_inutilizacaoEdoc = nullptr;
    db::DataSource* DS_inutilizacoesEdoc = nullptr;
    ui::ComboBox* cmbOperacao = nullptr;

    // 1: NFS-e, 0: NF-e; kept for the unit, set before the dialog is shown.
    static void setarTipoInutilizacao(double pnota_servico_eletronica);
    void FormShow() override;
    void inutiliza() override;

private:
    void inutilizaFaixa(const QString& nfIni, const QString& nfFin, const QString& justificativa, const QString& serie,
                        int empresa);
    void gravaXmlInutilizacao(const QString& xml);
    void reabre();
};
