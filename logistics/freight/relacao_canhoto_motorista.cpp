/*
 * Prints, grouped by load, the electronic notes of a period, each with space for its delivery
 * receipt stub. The window's fields become parameters of one fixed SQL text, where 0 for company,
 * load or species lifts that restriction, and a query pipeline feeds the rows to the layout.
 * VisualizaImprimeCanhoto is the path to output: it closes the query, binds the parameters,
 * reopens it, then prints or previews. The pending checkbox is shared state, since it selects rows
 * through a parameter and the layout's handlers read it again while printing. The constructor
 * creates query, pipeline and layout in that order because each refers to the one before.
 */
#include "logistics/freight/relacao_canhoto_motorista.h"

#include <QVBoxLayout>

#include "framework/korva.h"
#include "framework/pesquisa_global5.h"
#include "framework/preview.h"
#include "platform/db/data_source.h"
#include "platform/db/query.h"
#include "platform/report/render.h"
#include "platform/ui/controls.h"
#include "platform/ui/data_controls.h"
#include "platform/ui/guard.h"
#include "platform/ui/keys.h"
#include "platform/ui/layout.h"
#include "platform/ui/prompter.h"

TF_RRelacaoCanhotoMotorista* F_RRelacaoCanhotoMotorista = nullptr;

namespace {

// The columns both parts of the union share, after the ones that differ.
QString comuns() {
    return QString("       decode(:empresa, 0, '< Todas >',e.razao_social) p_empresa,\n"
                   "       decode(:sequencial_romaneio, 0, '< Todos >', :sequencial_romaneio) p_romaneio,\n"
                   "       (TO_CHAR(:data_inicial, 'DD/MM/YYYY') || ' à ' || TO_CHAR(:data_final, 'DD/MM/YYYY')) p_periodo,\n"
                   "       c.codigo_cliente codigo_cliente,\n"
                   "       decode(:id_especie_cobranca , 0 , '<Todas>' , ec.id_especie_cobranca || ' - ' || ec.descricao ) p_especie\n") +
           "";
}

// The selection both parts of the union apply: company, load, period, electronic notes,
// charging species and the stub mode.
QString selecao(const QString& empresa, const QString& romaneio, const QString& especie) {
    // The text begins with AND, so the caller must have opened its WHERE, and it needs the aliases
    // n and nc. TRUNC drops the time of issue, so a note issued at 14:30 on the final day still
    // falls within BETWEEN. NVL turns a missing species into 0, which matches no specific species.
    // Pending mode takes notes without a stub number and leaves out situation 'C'; the other mode
    // takes notes with a number whatever their situation.
    return "   AND " + empresa + " IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP WHERE EP.USUARIO = USER)\n"
           "   AND (:empresa = 0 OR " + empresa + " = :empresa)\n"
           "   AND (:sequencial_romaneio = 0 OR " + romaneio + " = :sequencial_romaneio)\n"
           "   AND TRUNC(n.data_emissao) BETWEEN :data_inicial AND :data_final\n"
           "   AND n.especie = 'NFe'\n"
           "   AND (:id_especie_cobranca = 0 OR NVL(" + especie + ", 0) = :id_especie_cobranca)\n"
           "   AND ((:canhoto_pendente = 1 AND nvl(nc.numero_canhoto,0) = 0 AND n.situacao <> 'C')\n"
           "     OR (:canhoto_pendente = 0 AND nvl(nc.numero_canhoto,0) <> 0))\n";
}

// The module's lookup dialog (or one of our own while it has none): column 1 of the chosen row, searched by
// column 2 with the first operator.
QVariant pesquisa(const QString& sql) {
    // Owns the temporary dialog only when the shared one is absent. It has to live at function
    // level: declared inside the if, it would be destroyed before Open runs and p would dangle.
    // The shared dialog is merely borrowed and is not deleted here.
    std::unique_ptr<TF_PesquisaGlobal5> propria;
    TF_PesquisaGlobal5* p = F_PesquisaGlobal5;
    if (!p) {
        propria = std::make_unique<TF_PesquisaGlobal5>(nullptr);
        p = propria.get();
    }
    return p->Open(sql, 1, 2, 1, pgWordSearch);
}

// Used by both parts of the union, so each has to give KORVA_FIN.CLIENTE the alias c. Oracle
// treats a null in a concatenation as empty text, so a customer without a number keeps the rest of
// the address.
const char* const kEnderecoCliente = "c.endereco||', '||c.numero||' - '||c.bairro||' - '||c.cidade||' - '||c.uf";

}  // namespace

// Builds the text with named parameters only; no criterion is written into it, so the constructor
// can set it once and later runs just bind new values. Being static, it needs no window.
QString TF_RRelacaoCanhotoMotorista::sqlRelatorio() {
    // First part: notes tied to an order. The order gives the load, and the load gives vehicle and
    // driver; a missing driver, species, stub or delivery place does not drop the note, thanks to
    // the LEFT JOINs. The delivery address falls back to the customer's own when the order names
    // no delivery place. TO_CHAR on the representative's code makes that column text, the type of
    // the literal in the same position of the second part. The column names of the whole union
    // come from this SELECT.
    const QString pedidos =
        QString("SELECT c.cgc cnpj_cliente, c.razao_social razao_social_cliente, n.nota_saida, n.serie, n.data_emissao,\n"
                "       n.valor_total, n.situacao, ro.placa_veiculo, ro.sequencial_romaneio, nf.chave_acesso codBarra,\n"
                "       e.razao_social razao_social_empresa, TO_CHAR(p.codigo_representante) codigo_representante,\n"
                "       NVL(r.nome_fantasia, r.razao_social) razao_social, f.nome nome_motorista,\n"
                "       ec.descricao descricao_especie_cobranca,\n"
                "       CASE WHEN le.sequencial_local_entrega IS NOT NULL\n"
                "            THEN le.endereco||', '||le.numero||' - '||le.bairro||' - '||le.cidade||' - '||le.uf\n"
                "            ELSE ") + kEnderecoCliente + " END descricao_local_entrega,\n"
                "       p.observacao observacao,\n" + comuns() +
        "  FROM KORVA_MAT.NOTA_SAIDA n\n"
        "  JOIN KORVA_VEN.PEDIDO p ON p.sequencial_pedido = n.sequencial_pedido\n"
        "  JOIN KORVA_VEN.ROMANEIO ro ON ro.sequencial_romaneio = p.sequencial_romaneio\n"
        "  JOIN KORVA_VEN.CATEGORIA_PEDIDO cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
        "  JOIN KORVA_FIN.CLIENTE c ON c.codigo_cliente = n.codigo_cliente\n"
        "  JOIN KORVA_FIN.REPRESENTANTE r ON r.codigo_representante = p.codigo_representante\n"
        "  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = n.codigo_empresa\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = n.id_nota_fiscal\n"
        "  LEFT JOIN korva_mat.nota_saida_canhoto nc ON nc.sequencial_nota_saida = n.sequencial_nota_saida\n"
        "  LEFT JOIN KORVA_RH.FUNCIONARIO f ON f.id_funcionario = ro.codigo_motorista\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA ec ON ec.id_especie_cobranca = p.id_especie_cobranca\n"
        "  LEFT JOIN KORVA_FIN.LOCAL_ENTREGA le ON le.sequencial_local_entrega = p.sequencial_local_entrega\n"
        " WHERE 1 = 1\n" +
        selecao("p.codigo_empresa", "ro.sequencial_romaneio", "p.id_especie_cobranca");
    // Second part: there is no order to join, so vehicle, load, category and species come from the
    // note itself. The three empty literals hold the positions of representative code,
    // representative name and driver name. A column added to either SELECT needs a counterpart at
    // the same position in the other, or names and values shift.
    const QString avulsas =
        QString("/* Notas Avulsas */\n"
                "SELECT c.cgc, c.razao_social, n.nota_saida, n.serie, n.data_emissao, n.valor_total, n.situacao,\n"
                "       n.placa_veiculo, n.sequencial_romaneio, nf.chave_acesso, e.razao_social, '', '', '',\n"
                "       ec.descricao, ") + kEnderecoCliente + ", n.observacoes,\n" + comuns() +
        "  FROM KORVA_MAT.NOTA_SAIDA n\n"
        "  JOIN KORVA_VEN.CATEGORIA_PEDIDO cat ON cat.sequencial_categoria_pedido = n.sequencial_categoria_pedido\n"
        "  JOIN KORVA_FIN.CLIENTE c ON c.codigo_cliente = n.codigo_cliente\n"
        "  JOIN KORVA_FIS.EMPRESA e ON e.codigo_empresa = n.codigo_empresa\n"
        "  JOIN KORVA_NFE.NOTA_FISCAL nf ON nf.id_nota_fiscal = n.id_nota_fiscal\n"
        "  LEFT JOIN korva_mat.nota_saida_canhoto nc ON nc.sequencial_nota_saida = n.sequencial_nota_saida\n"
        "  LEFT JOIN KORVA_FIN.ESPECIE_COBRANCA ec ON ec.id_especie_cobranca = n.id_especie_cobranca\n"
        " WHERE N.ORIGEM <> 'A'\n" +
        selecao("n.codigo_empresa", "n.sequencial_romaneio", "n.id_especie_cobranca");
    // The load has to lead the ordering because the report starts a new group when
    // SEQUENCIAL_ROMANEIO changes: loads 7, 8, 7 would print load 7 twice. Ordering outside the
    // union mixes the notes of both parts within a load. USER adds the database session's user,
    // which the page footer prints.
    return "SELECT X.*, USER usuario FROM (\n" + pedidos + "UNION ALL\n" + avulsas + ") X\n" +
           "order by sequencial_romaneio, data_emissao, nota_saida";
}

// Creates queries, controls, handlers and report once; the values a user sees are filled in later,
// each time the window is shown.
TF_RRelacaoCanhotoMotorista::TF_RRelacaoCanhotoMotorista(QWidget* owner)
    : TF_Print_Form5(owner, QStringLiteral("F_RRelacaoCanhotoMotorista")), ppRelatorio("ppRelatorio") {
    setCaption("Relação de Canhotos Motorista");
    Q_Empresa = new db::Query;
    Q_Empresa->objectName = "Q_Empresa";
    // Row 0 is the entry for all companies and matches the test :empresa = 0 in the report's SQL.
    // The other rows are limited to companies the user may access, and 'fm09' pads the code, so
    // company 3 reads (03).
    Q_Empresa->setSql("SELECT 0 CODIGO_EMPRESA, '(00) < Todas >' RAZAO_SOCIAL FROM DUAL\n"
                      "UNION ALL\n"
                      "SELECT CODIGO_EMPRESA, '(' || TO_CHAR(CODIGO_EMPRESA, 'fm09') || ') ' || RAZAO_SOCIAL\n"
                      "  FROM KORVA_FIS.EMPRESA WHERE KORVA.PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1\n"
                      " ORDER BY 1");
    DS_Empresa = new db::DataSource(Q_Empresa);
    Q_Relatorio = new db::Query;
    Q_Relatorio->objectName = "Q_Relatorio";
    Q_Relatorio->setSql(sqlRelatorio());
    MainTable = Q_Relatorio;
    // The base class has a member of the same name that points to a report, hidden here by this
    // class's own report object. The qualified name reaches the base's pointer and hands it the
    // address of that object.
    TF_Print_Form5::ppRelatorio = &ppRelatorio;

    // The cast is unchecked: the base form has to have installed a QVBoxLayout before this point.
    // Index 1 places the criteria after the first item of that layout.
    auto* raiz = static_cast<QVBoxLayout*>(layout());
    auto* corpo = new QVBoxLayout;
    raiz->insertLayout(1, corpo);
    cmbEmpresa = ui::labelled(ui::addRow(corpo), "Empresa", new ui::DBLookupComboBox(this, "cmbEmpresa"), 1);
    cmbEmpresa->setListSource(DS_Empresa, "CODIGO_EMPRESA", "RAZAO_SOCIAL");
    auto* l2 = ui::addRow(corpo);
    edtRomaneio = ui::labelled(l2, "Romaneio", new ui::NumericEdit(this, "edtRomaneio"));
    edtRomaneio->decimalPlaces = 0;
    edtRomaneio->setDisplayFormat("0");
    btnRomaneio = new ui::SpeedButton(this, "btnRomaneio", "...");
    l2->addWidget(btnRomaneio);
    txtRomaneio = new ui::Label(this, "txtRomaneio", "<Todos>");
    l2->addWidget(txtRomaneio, 1);
    auto* l3 = ui::addRow(corpo);
    edtDataInicial = ui::labelled(l3, "Data", new ui::MaskEdit(this, "edtDataInicial", "!99/99/9999;1;_"));
    edtDataFinal = ui::labelled(l3, "a", new ui::MaskEdit(this, "edtDataFinal", "!99/99/9999;1;_"));
    auto* l4 = ui::addRow(corpo);
    edtEspecie = ui::labelled(l4, "Espécie Cobrança", new ui::NumericEdit(this, "edtEspecie"));
    edtEspecie->decimalPlaces = 0;
    edtEspecie->setDisplayFormat("0");
    btnEspecie = new ui::SpeedButton(this, "btnEspecie", "...");
    l4->addWidget(btnEspecie);
    txtExpecie = new ui::Label(this, "txtExpecie", "<Todos>");
    l4->addWidget(txtExpecie, 1);
    ckbCanhosPendentes =
        new ui::CheckBox(this, "ckbCanhosPendentes", "Imprimir somente relação de Notas com entrega de Canhoto Pendente");
    ckbCanhosPendentes->setChecked(true);
    corpo->addWidget(ckbCanhosPendentes);

    // Each lookup can be started by its button or by F3 in the field, and both ways end in the
    // same method. Leaving a field refreshes the caption beside it, which covers a code typed by
    // hand.
    btnRomaneio->onClick = [this](QObject*) { btnRomaneioClick(); };
    btnEspecie->onClick = [this](QObject*) { btnEspecieClick(); };
    edtRomaneio->onExit = [this](QObject*) { edtRomaneioExit(); };
    edtEspecie->onExit = [this](QObject*) { edtEspecieExit(); };
    edtRomaneio->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) btnRomaneioClick();
    };
    edtEspecie->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F3) btnEspecieClick();
    };

    // Has to exist before montaLayout, which stores its raw pointer in the report. The pipeline
    // only reads Q_Relatorio; opening and closing the query stays with VisualizaImprimeCanhoto.
    pipeline_ = std::make_unique<report::QueryPipeline>(Q_Relatorio, "ppDBRelatorio");
    montaLayout();
    // Runs on each showing, with the base's own preparation first, so company and dates return to
    // their defaults while load, species and checkbox keep their last state.
    onShow = [this](ui::Form&) {
        FormShow();
        carregaFShow();
    };
    finishCreate();
}

// The global pointer is cleared only when it refers to this object, so destroying a second
// instance leaves the registered one reachable. DS_Empresa goes before Q_Empresa because it was
// built on that query.
TF_RRelacaoCanhotoMotorista::~TF_RRelacaoCanhotoMotorista() {
    if (F_RRelacaoCanhotoMotorista == this) F_RRelacaoCanhotoMotorista = nullptr;
    delete DS_Empresa;
    delete Q_Empresa;
    delete Q_Relatorio;
}

// Reopening the query picks up changes in companies or permissions. The order matters: the list is
// reloaded from the open query, and only then can the current company be selected in it. Both
// dates start as the server's day, so a workstation with a wrong clock still proposes the right
// period.
void TF_RRelacaoCanhotoMotorista::carregaFShow() {
    Q_Empresa->close();
    Q_Empresa->open();
    cmbEmpresa->reloadList();
    cmbEmpresa->setKeyValue(EmpresaAtual().toInt());
    const QString hoje = DataHoraServidor().date().toString("dd/MM/yyyy");
    edtDataInicial->setText(hoje);
    edtDataFinal->setText(hoje);
}

// Offers the loads of the selected company, newest first, or those of all companies when the key
// is 0. The company enters the SQL as the text of an int, so nothing but digits and a sign can get
// in.
void TF_RRelacaoCanhotoMotorista::btnRomaneioClick() {
    edtRomaneio->setFocus();
    const QVariant empresa = cmbEmpresa->keyValue();
    QString sql = "SELECT r.SEQUENCIAL_ROMANEIO \"Código\", TRUNC(r.data) \"Data\", r.PLACA_VEICULO \"Placa Veículo\"\n"
                  "  FROM KORVA_VEN.ROMANEIO r";
    if (empresa.toInt() != 0) sql += "\n WHERE r.CODIGO_EMPRESA = " + QString::number(empresa.toInt());
    sql += "\n ORDER BY r.data DESC";
    const QVariant escolhido = pesquisa(sql);
    // A null result means no row was chosen, and the field and its caption keep what they had.
    if (escolhido.isNull()) return;
    edtRomaneio->setValue(escolhido.toDouble());
    // Called directly because the focus is still in the field after the choice, and its exit event
    // would update the caption only when the user moves on.
    edtRomaneioExit();
}

// Fills only the caption; the report itself reads the number in the field. 0 means all loads.
// Otherwise the date and plate of the load are looked up within the selected company, so a number
// belonging to another company leaves the caption blank instead of describing the wrong load.
void TF_RRelacaoCanhotoMotorista::edtRomaneioExit() {
    const int romaneio = int(edtRomaneio->value());
    if (romaneio == 0) {
        txtRomaneio->setText("<Todos>");
        return;
    }
    const int empresa = cmbEmpresa->keyValue().toInt();
    const QVariant v = BuscaValor("KORVA_VEN.ROMANEIO", "TO_CHAR(DATA, 'DD/MM/YYYY') || ' - ' || PLACA_VEICULO",
                                  "SEQUENCIAL_ROMANEIO", empresa == 0 ? QString() : "CODIGO_EMPRESA = " + QString::number(empresa),
                                  romaneio);
    txtRomaneio->setText(v.isNull() ? QString() : v.toString());
}

// Follows the same steps as the load lookup, without a company condition. DECODE gives the known
// type codes a readable name, and its last argument passes an unknown code through unchanged, so
// 'XX' shows as XX.
void TF_RRelacaoCanhotoMotorista::btnEspecieClick() {
    edtEspecie->setFocus();
    const QString sql =
        "SELECT DISTINCT id_especie_cobranca \"Código\", descricao \"Descrição\",\n"
        "       DECODE(tipo, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista', 'CT', 'Cartão de Crédito',\n"
        "              tipo) \"Tipo\"\n"
        "  FROM KORVA_FIN.ESPECIE_COBRANCA";
    const QVariant escolhido = pesquisa(sql);
    if (escolhido.isNull()) return;
    edtEspecie->setValue(escolhido.toDouble());
    edtEspecieExit();
}

// Counterpart of edtRomaneioExit for the species: 0 stands for all, and a code that is not found
// blanks the caption while the number stays in the field.
void TF_RRelacaoCanhotoMotorista::edtEspecieExit() {
    const int especie = int(edtEspecie->value());
    if (especie == 0) {
        txtExpecie->setText("<Todas>");
        return;
    }
    const QVariant v = BuscaValor("KORVA_FIN.ESPECIE_COBRANCA", "DESCRICAO", "ID_ESPECIE_COBRANCA", {}, especie);
    txtExpecie->setText(v.isNull() ? QString() : v.toString());
}

void TF_RRelacaoCanhotoMotorista::VisualizaImprimeCanhoto(int tela, QObject* Sender, int codigo_empresa,
                                                          int sequencial_romenio, const QString& dt_ini,
                                                          const QString& dt_fim) {
    db::Query& q = *Q_Relatorio;
    // Closed before binding so that the open below executes the statement with the new values
    // rather than keeping the rows of the previous run.
    q.close();
    if (tela == 0) {
        const QDate ini = QDate::fromString(edtDataInicial->text(), "dd/MM/yyyy");
        const QDate fim = QDate::fromString(edtDataFinal->text(), "dd/MM/yyyy");
        // Equal dates are accepted and select a single day. The focus goes to the final date
        // before silentAbort, which must not return here: with the limits reversed, BETWEEN would
        // match no row and an empty report would follow.
        if (fim < ini) {
            ui::showMessage("ATENÇÃO! A Data Final deve ser maior ou igual a Data Inicial", ui::MessageKind::Warning);
            edtDataFinal->setFocus();
            ui::silentAbort();
        }
        q.paramByName("empresa").setValue(cmbEmpresa->keyValue().toInt());
        q.paramByName("sequencial_romaneio").setValue(int(edtRomaneio->value()));
        q.paramByName("id_especie_cobranca").setValue(int(edtEspecie->value()));
        q.paramByName("canhoto_pendente").setValue(ckbCanhosPendentes->isChecked() ? 1 : 0);
        q.paramByName("data_inicial").setValue(ini);
        q.paramByName("data_final").setValue(fim);
    } else {
        // Keeps the first ten characters, so a date followed by a time is accepted as well. Text
        // that does not parse raises an error before the query is opened, and so no output is
        // produced.
        auto data = [](const QString& texto) {
            const QDate d = QDate::fromString(texto.left(10), "dd/MM/yyyy");
            if (!d.isValid()) throw std::runtime_error(("'" + texto + "' is not a valid date").toStdString());
            return d;
        };
        q.paramByName("empresa").setValue(codigo_empresa);
        q.paramByName("sequencial_romaneio").setValue(sequencial_romenio);
        // This path has no field for the species, so 0 admits them all; leaving the parameter
        // alone would reuse the value from an earlier run of the window.
        q.paramByName("id_especie_cobranca").setValue(0);
        q.paramByName("canhoto_pendente").setValue(1);
        q.paramByName("data_inicial").setValue(data(dt_ini));
        q.paramByName("data_final").setValue(data(dt_fim));
        // The layout's handlers look at the checkbox, not at the parameter. Without this line, a
        // box left unticked would print the pending notes with the glue frame instead of the stub
        // replica.
        ckbCanhosPendentes->setChecked(true);
    }
    q.open();
    // Only the print button of the window goes straight to the printer. Other senders, and calls
    // with a tela other than 0, get the preview, even if they pass the print button as Sender.
    if (tela == 0 && Sender == B_Imprime) {
        report::OutputOptions opcoes;
        opcoes.device = report::Device::Printer;
        report::output(ppRelatorio.run(), opcoes);
    } else {
        TF_Preview preview(this);
        preview.Execute(ppRelatorio);
    }
}

// Describes the bands once; later runs reuse them, and whatever depends on the current row or the
// checkbox is decided in the beforePrint handlers. Element names matter because those handlers
// find their elements by name.
void TF_RRelacaoCanhotoMotorista::montaLayout() {
    report::BandReport& r = ppRelatorio;
    r.pipeline = pipeline_.get();
    r.documentTitle = "Relação de Canhotos";
    r.page.margins = {6.35, 6.35, 6.35, 6.35};
    // Runs as printing begins, so the mark shows the checkbox as it is then. The logo flag is set
    // before the read, so a logo that could not be obtained is not requested again by this window.
    r.beforePrint = [this](report::BandReport& rep) {
        rep.element("ppChkPendente").text = ckbCanhosPendentes->isChecked() ? "[X]" : "[  ]";
        if (!logoCarregado_) {
            logoCarregado_ = true;
            if (auto logo = LogotipoEmpresa()) rep.element("ppImage1").image = *logo;
        }
    };
    auto rot = [](report::Band& b, const QString& n, double x, double y, double w, const QString& t, double pt = 8,
                  bool negrito = false) -> report::Element& {
        report::Element& e = b.addLabel(n, x, y, w, 4, t);
        e.font.sizePt = pt;
        e.font.bold = negrito;
        return e;
    };
    // Returns a reference to the new element, which lets a call adjust one property directly, as
    // the group header does with bold; returning a copy would lose such changes.
    auto cam = [](report::Band& b, const QString& n, double x, double y, double w, const QString& f,
                  const QString& fmt = {}) -> report::Element& {
        report::Element& e = b.addDBText(n, x, y, w, 4, f, fmt);
        e.font.sizePt = 8;
        return e;
    };
    report::Band& h = r.pageHeader();
    h.height = 30;
    h.addImage("ppImage1", 0, 0, 35, 15);
    rot(h, "ppLblTitulo", 60, 1, 100, "Relação de Canhotos", 14, true);
    rot(h, "ppLblEmpresa", 40, 10, 25, "Empresa:", 8, true);
    cam(h, "ppDBEmpresa", 65, 10, 120, "P_EMPRESA");
    rot(h, "ppLblRomaneio", 40, 14, 25, "Romaneio:", 8, true);
    cam(h, "ppDBRomaneio", 65, 14, 40, "P_ROMANEIO");
    rot(h, "ppLblEspecie", 40, 18, 25, "Espécie Cobrança:", 8, true);
    cam(h, "ppDBEspecie", 65, 18, 80, "P_ESPECIE");
    rot(h, "ppLblPeriodo", 40, 22, 25, "Período:", 8, true);
    cam(h, "ppDBPeriodo", 65, 22, 60, "P_PERIODO");
    rot(h, "ppChkPendente", 40, 26, 8, {});
    rot(h, "ppLblPendente", 48, 26, 140, "Imprimir somente relação de Notas com Entrega de Canhoto Pendente");

    // The group breaks on the load number and depends on the ORDER BY of sqlRelatorio. Plate and
    // driver in its header are read from the note's row, so they are those of the row that opened
    // the group.
    report::Group& g = r.addGroup("ppGrpRomaneio", "SEQUENCIAL_ROMANEIO");
    g.header.height = 8;
    g.header.addShape("ppShpRomaneio", 0, 0.5, 197, 6.5);
    // The first entry, written as std::tuple, fixes the element type of the list; the bare braces
    // after it convert to that type, which is why the positions are written as doubles.
    for (auto [n, x, t] : {std::tuple{"ppLblGrpRomaneio", 2.0, "Romaneio:"}, {"ppLblGrpPlaca", 50.0, "Placa"},
                           {"ppLblGrpMotorista", 90.0, "Motorista"}})
        rot(g.header, n, x, 2, 20, t, 8, true);
    cam(g.header, "ppDBGrpRomaneio", 20, 2, 28, "SEQUENCIAL_ROMANEIO").font.bold = true;
    cam(g.header, "ppDBGrpPlaca", 62, 2, 26, "PLACA_VEICULO").font.bold = true;
    cam(g.header, "ppDBGrpMotorista", 106, 2, 90, "NOME_MOTORISTA").font.bold = true;

    report::Band& d = r.detail();
    // Fixed height with the stub at the bottom: the frame starts at 26.5 and is 24.1 high, ending
    // at 50.6, and the separator at 51.4 still fits within 51.9. Moving the stub down or making it
    // taller requires raising all three values.
    d.height = 51.9;
    rot(d, "ppLblNota", 2, 1, 20, "Nota Saída:", 8, true);
    cam(d, "ppDBNota", 22, 1, 25, "NOTA_SAIDA");
    rot(d, "ppLblEmissao", 50, 1, 15, "Emissão:", 8, true);
    cam(d, "ppDBEmissao", 65, 1, 25, "DATA_EMISSAO", "dd/mm/yyyy");
    cam(d, "ppDBEspecieNota", 95, 1, 60, "DESCRICAO_ESPECIE_COBRANCA");
    rot(d, "ppLblCnpj", 2, 5, 12, "CNPJ:", 8, true);
    cam(d, "ppDBCnpj", 14, 5, 35, "CNPJ_CLIENTE");
    rot(d, "ppLblCliente", 50, 5, 15, "Cliente:", 8, true);
    cam(d, "ppDBCodCliente", 65, 5, 15, "CODIGO_CLIENTE");
    cam(d, "ppDBCliente", 80, 5, 80, "RAZAO_SOCIAL_CLIENTE");
    rot(d, "ppLblValor", 160, 5, 20, "Valor Total:", 8, true);
    cam(d, "ppDBValor", 180, 5, 17, "VALOR_TOTAL", "#,0.00;-#,0.00").align = report::Align::Right;
    rot(d, "ppLblEndereco", 2, 9, 22, "End. Entrega:", 8, true);
    cam(d, "ppDBEndereco", 24, 9, 170, "DESCRICAO_LOCAL_ENTREGA");
    rot(d, "ppLblAgente", 2, 13, 15, "Agente:", 8, true);
    cam(d, "ppDBCodAgente", 17, 13, 15, "CODIGO_REPRESENTANTE");
    cam(d, "ppDBAgente", 32, 13, 100, "RAZAO_SOCIAL");
    rot(d, "ppLblObservacao", 2, 17, 22, "Observação:", 8, true);
    d.addDBMemo("ppDBObservacao", 24, 17, 170, 8, "OBSERVACAO").font.sizePt = 8;
    // The stub area: the glue frame, and over it the stub replica.
    d.addShape("ppShpCanhoto", 2, 26.5, 193, 24.1);
    rot(d, "ppLblColar", 80, 36, 40, "Colar Canhoto - ", 10, true);
    cam(d, "ppDBColarNota", 112, 36, 25, "NOTA_SAIDA").font.sizePt = 10;
    // Names of the parts of the replica, which are shown or hidden together. A new element of the
    // replica has to be added here too, or it would stay visible over the glue frame.
    const QStringList regiao{"ppRegionEmpresa", "ppRegionCliente", "ppRegionRecebimento", "ppRegionRecebedor", "ppRegionNfe",
                             "ppRegionNumeroTit", "ppRegionNumero", "ppRegionSerieTit", "ppRegionSerie", "ppRegionCodBarra",
                             "ppRegionFundo"};
    // Covers exactly the rectangle of the glue frame, and its white fill hides the glue caption
    // beneath. It belongs after that caption and before the replica's own texts, which would
    // otherwise be covered.
    report::Element& fundo = d.addShape("ppRegionFundo", 2, 26.5, 193, 24.1);
    fundo.fill = Qt::white;
    cam(d, "ppRegionEmpresa", 4, 27.5, 140, "RAZAO_SOCIAL_EMPRESA");
    cam(d, "ppRegionCliente", 4, 31.5, 140, "RAZAO_SOCIAL_CLIENTE");
    rot(d, "ppRegionRecebimento", 4, 36, 40, "DATA DE RECEBIMENTO", 6);
    rot(d, "ppRegionRecebedor", 50, 36, 90, "IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR", 6);
    rot(d, "ppRegionNfe", 160, 27.5, 20, "NF-e", 10, true);
    rot(d, "ppRegionNumeroTit", 150, 32, 8, "Nº", 8, true);
    cam(d, "ppRegionNumero", 158, 32, 30, "NOTA_SAIDA");
    rot(d, "ppRegionSerieTit", 150, 36, 14, "SÉRIE :", 8, true);
    cam(d, "ppRegionSerie", 164, 36, 20, "SERIE");
    // Bound to the note's access key: Oracle turns the unquoted alias codBarra into CODBARRA. The
    // digits under the bars are switched off, leaving the full 9 units of height to the bars,
    // which end at 50, inside the frame.
    d.addBarCode("ppRegionCodBarra", 4, 41, 140, 9, "CODBARRA", "Code128").showBarCodeText = false;
    report::Element& cancelada = d.addLabel("ppLblNotaCancelada", 30, 28, 150, 20, "Nota Cancelada");
    cancelada.font.sizePt = 56;
    cancelada.font.color = QColor(211, 211, 211);
    cancelada.visible = false;
    d.addLine("ppLinhaDetalhe", 0, 51.4, 197);
    // Evaluated for each note, before its band is printed. The name list is captured by value
    // because it is a local of montaLayout and this handler runs long after that method has
    // returned.
    d.beforePrint = [this, regiao](report::Band& b) {
        const bool cancelado = b.report()->value("SITUACAO").toString() == "C";
        const bool pendente = ckbCanhosPendentes->isChecked();
        // With the box ticked, all notes show the replica. With it unticked, a note in situation
        // 'C' shows the replica and any other note leaves the glue frame exposed. Cancelled notes
        // can only come up in the second case, as the pending selection excludes them.
        const bool mostraRegiao = cancelado || pendente;
        for (const QString& n : regiao) b.element(n).visible = mostraRegiao;
        if (cancelado)
            b.element("ppLblNotaCancelada").visible = true;
        else if (pendente)
            b.element("ppLblNotaCancelada").visible = false;
    };

    report::Band& f = r.pageFooter();
    f.height = 8;
    f.addLine("ppLinhaRodape", 0, 0.5, 197);
    rot(f, "ppLblCredito", 0, 2, 60, "Korva ERP - Gestão Vendas");
    f.addSysData("ppSysDataHora", 70, 2, 40, 4, report::SysVar::DateTime).font.sizePt = 8;
    // %1 is the page and %2 the page count, as in "Página 2 de 5".
    f.addSysData("ppSysPagina", 115, 2, 30, 4, report::SysVar::PageNofM, "Página %1 de %2").font.sizePt = 8;
    cam(f, "ppDBUsuario", 150, 2, 47, "USUARIO");
}
