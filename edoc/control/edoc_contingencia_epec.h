#pragma once
// The NF-e issued in EPEC contingency that are not yet authorised: the user picks some and hands them to
// the opening console's resolve, which consults or transmits them; "Resolver" first rebuilds their e-invoice
// records from the source notes. The console's log is copied into the progress box and three counters show
// the notes walked, authorised and failed.
#include "framework/detail_grid5.h"

class TConsoleEdoc;
namespace db {
class DataSource;
class Query;
class UpdateSql;
}  // namespace db
namespace ui {
class Label;
class LogView;
}  // namespace ui

class TF_eDocContingenciaEPEC : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_eDocContingenciaEPEC(TConsoleEdoc* console);
    ~TF_eDocContingenciaEPEC() override;

    ui::SpeedButton* b_Resolver = nullptr;
    ui::SpeedButton* b_localiza = nullptr;
    ui::SpeedButton* SpeedButton2 = nullptr;
    ui::SpeedButton* b_SelecionarTodos = nullptr;
    ui::SpeedButton* b_DesmarcarTodos = nullptr;
    ui::SpeedButton* b_InverterSelecao = nullptr;
    ui::Label* lblTransmQTD = nullptr;
    ui::Label* lblAutorizadosQTD = nullptr;
    ui::Label* lblErrosQTD = nullptr;
    ui::LogView* RichProgresso = nullptr;
    ui::DBGrid* cxGridNFe = nullptr;
    db::Query* Q_Nota = nullptr;
    db::UpdateSql* UPD_Nota = nullptr;
    db::DataSource* DS_Nota = nullptr;
    bool vEnviandoSefaz = false;
    int qtdEnvio = 0;
    int qtd_total = 0, qtd_autorizados = 0, qtd_erros = 0;

    void FormShow() override;
    void B_GravaClick() override { processaSelecionadas(false); }
    void b_ResolverClick() { processaSelecionadas(true); }
    void b_localizaClick();
    void marcaSelecao(int modo);
    void processaSelecionadas(bool regenerar);
    static void regeraNFe(double idNotaFiscal);

private:
    void habilitaTransmissao(bool habilita);
    void atualizaContadores();
    void copiaLog();
    TConsoleEdoc* console_;
};
