#include "cattle/orders/disponibilidade_caixa_detalhe.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/dates.h"
#include "platform/db/query.h"
#include "platform/ui/controls.h"
#include "platform/ui/grids.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_DisponibilidadeCaixaDetalhe::TF_DisponibilidadeCaixaDetalhe(QWidget* owner)
    : TF_Consult_Form5(owner, "F_DisponibilidadeCaixaDetalhe") {
    setCaption("Detalhes Disponibilidade Caixa para os próximos 7 dias úteis");
    b_detalhe->setVisible(false);
    b_imprime->setVisible(false);
    ToolButton1->setVisible(false);
    auto* col = qobject_cast<QVBoxLayout*>(layout());
    auto* linha = new QHBoxLayout;
    cxDatalInicioVigencia = ui::labelled(linha, "Data Base", new ui::DateEdit(this, "cxDatalInicioVigencia"));
    linha->addStretch();
    cxGrid1 = new ui::DBGrid(this, "cxGrid1");
    if (col) {
        col->addLayout(linha);
        col->addWidget(cxGrid1, 1);
    }
    Q_AlcadaCompraDiaria = new db::Query(db::defaultDatabase());
    Q_AlcadaCompraDiaria->objectName = "Q_AlcadaCompraDiaria";
    // The first seven business days from the base date, each with the day's sums (zeros on days without a
    // row).
    Q_AlcadaCompraDiaria->setSql(
        "WITH RECURSIVE DIAS(D) AS (SELECT :DATA_BASE FROM DUAL UNION ALL SELECT D + 1 FROM DIAS "
        " WHERE D + 1 <= korva_fin.pkg_financeiro.dia_util(:CODIGO_EMPRESA, :DATA_BASE + 30)) "
        "SELECT * FROM (SELECT DIAS.D \"data\", NVL(SUM(A.CAIXA_PREVISTO), 0) \"caixa_previsto\", "
        " NVL(SUM(A.VALOR_COMPRADO), 0) \"valor_comprado\", NVL(SUM(A.VALOR_FATURADO), 0) "
        "\"valor_faturado\", "
        " NVL(SUM(A.VALOR_COMPRADO), 0) + NVL(SUM(A.VALOR_FATURADO), 0) \"valor_total\", "
        "NVL(SUM(A.REALIZADO), 0) \"realizado\", "
        " NVL(SUM(A.CAIXA_DISPONIVEL), 0) \"caixa_disponivel\" FROM DIAS LEFT JOIN "
        "KORVA_PEC.ALCADA_COMPRA_DIARIA A "
        " ON A.DATA = DIAS.D AND A.CODIGO_EMPRESA = :CODIGO_EMPRESA "
        " WHERE korva.dias_uteis(:CODIGO_EMPRESA, DIAS.D, DIAS.D) = 1 GROUP BY DIAS.D ORDER BY DIAS.D) LIMIT "
        "7");
    DS_AlcadaCompraDiaria = new db::DataSource(Q_AlcadaCompraDiaria);
    cxGrid1->setDataSource(DS_AlcadaCompraDiaria);
    cxGrid1->setReadOnly(true);
    Q_AlcadaCompraDiaria->afterOpen = [](db::Query& q) {
        q.fieldByName("data").setDataType(db::FieldType::Date);
        for (const char* f : {"caixa_previsto", "valor_comprado", "valor_faturado", "valor_total",
                              "realizado", "caixa_disponivel"})
            q.fieldByName(f).setDisplayFormat("##,###,##0.00");
    };
    vCodigoEmpresa = EmpresaAtual().toDouble();
    cxDatalInicioVigencia->setDate(DataHoraServidor().date());
    cxDatalInicioVigencia->onChange = [this](QObject*) { cxDatalInicioVigenciaPropertiesEditValueChanged(); };
    finishCreate();
}

TF_DisponibilidadeCaixaDetalhe::~TF_DisponibilidadeCaixaDetalhe() {
    runDestroy();
    delete DS_AlcadaCompraDiaria;
    delete Q_AlcadaCompraDiaria;
}

void TF_DisponibilidadeCaixaDetalhe::B_LocalizaClick() {
    TF_Consult_Form5::B_LocalizaClick();
    Q_AlcadaCompraDiaria->close();
    Q_AlcadaCompraDiaria->paramByName("CODIGO_EMPRESA").setAsFloat(vCodigoEmpresa);
    Q_AlcadaCompraDiaria->paramByName("DATA_BASE").setAsDate(cxDatalInicioVigencia->date());
    Q_AlcadaCompraDiaria->open();
}

void TF_DisponibilidadeCaixaDetalhe::cxDatalInicioVigenciaPropertiesEditValueChanged() {
    const QDate hoje = DataHoraServidor().date();
    if (cxDatalInicioVigencia->date().isValid() && cxDatalInicioVigencia->date() < hoje) {
        ui::showMessage("A Data Base não pode ser menor que a data de hoje!", ui::MessageKind::Information);
        cxDatalInicioVigencia->setDate(hoje);
    }
}
