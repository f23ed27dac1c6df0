#pragma once
// One NF-e with the events the tax authority registered for it (correction letters, cancellation, ...).
// "Localizar" fetches the events of the note's key through the document manager or the NF-e component, by
// the emission mode of the note's company, and stores those not yet known; "Baixar XML" saves the XML of
// the ticked events into a folder.
#include <memory>

#include "framework/form5.h"

namespace edoc::manager {
class ClienteManager;
}
namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class DBGrid;
class Label;
}  // namespace ui

class TF_Consultar_Eventos_NFe : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_Consultar_Eventos_NFe(QWidget* owner = nullptr);
    ~TF_Consultar_Eventos_NFe() override;

    ui::SpeedButton* B_Imprime = nullptr;   // "&Localizar"
    ui::SpeedButton* B_Exportar = nullptr;  // "&Baixar XML"
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::DBGrid* cxGridEventos = nullptr;
    db::Query* Q_NFe = nullptr;
    db::DataSource* DS_NFe = nullptr;
    db::Query* Q_Eventos = nullptr;
    db::UpdateSql* UPD_Eventos = nullptr;
    db::DataSource* DS_Eventos = nullptr;
    db::Query* Q_ParametrosEDoc = nullptr;
    QString ServerURL;
    QString e_delimitador;
    QString CNPJDestinatario;

    void ConsultaEventosNFe(double id_nota_fiscal);
    void FormShow() override;
    void B_ImprimeClick();
    void B_ExportarClick();
    void B_SairClick(QObject* sender) override;
    void LocalizarEventosManager();
    void LocalizarEventosComponente();
    void ConfigurarServidor();
    void marcaSelecao(int modo);  // 1 all, 0 none, 2 invert

private:
    void reabreEventos();
    double idNota() const;
    int empresaNota() const;
    std::unique_ptr<edoc::manager::ClienteManager> conexao_;
};
