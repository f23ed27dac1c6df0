/*
 * Checks access keys and bank-slip conditions, finds printing routines by name, and opens, prints,
 * merges and exports documents. Opening and printing files both pass through entregaAoDesktop,
 * where a handler set by DefineAbridorArquivos takes the place of the program's own preview and
 * printing. For bank slips, NotaPermiteBoleto asks TituloPermiteBoleto about one receivable per
 * group, and that asks BoletoHomologado about the account. A printing routine goes from a
 * configuration column to a symbol of this module and then to the caller's callback. UnePDFs keeps
 * its sources open until the merged file is written.
 */
#include "framework/korva_documentos.h"

#include <dlfcn.h>

// Shared pointers throughout, without the transition warnings of the older pointer holder.
#define POINTERHOLDER_TRANSITION 4
// qpdf through its C interface: its C++ headers hold a vector of a class inside that class, which clang
// refuses in C++20.
#include <qpdf/qpdf-c.h>

#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <list>
#include <memory>

#include "framework/korva.h"
#include "framework/preview.h"
#include "framework/rotinas.h"
#include "platform/db/format.h"
#include "platform/db/query.h"
#include "platform/report/exports.h"
#include "platform/report/render.h"
#include "platform/ui/grids.h"
#include "platform/ui/helpers.h"
#include "platform/ui/prompter.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// A number read from positions of the key: characters that are not digits raise, as the conversion did.
int numeroDaChave(const QString& chave, int posicao, int tamanho) {
    // Positions count from 1 while mid counts from 0: position 26 with size 9 reads characters 25
    // to 33. Nine digits still fit an int.
    const QString parte = chave.mid(posicao - 1, tamanho);
    bool ok = false;
    const int valor = parte.toInt(&ok);
    // toInt alone would accept a sign or blanks, so "+5" would pass as 5; the second test leaves
    // digits only.
    if (!ok || parte.contains(QRegularExpression(QStringLiteral("[^0-9]"))))
        throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value").arg(parte).toStdString());
    return valor;
}

void advertencia(const QString& texto) { ui::prompter().message(ui::MessageKind::Warning, kAdvertencia, texto); }

// Current account of a receivable: its corresponding account, else its own, else the bank's.
const char* const kContaTitulo =
    "nvl(tr.seq_conta_correspondente,nvl(tr.sequencial_conta_corrente,bc.sequencial_conta_corrente))";

AbridorArquivos& abridor() {
    // One handler serves the whole program. It is empty until DefineAbridorArquivos sets it, and
    // an empty one means the program's own routines.
    static AbridorArquivos a;
    return a;
}

bool ehPdf(const QString& arquivo) {
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-";
}

// A PDF is shown in the program's own preview, which every workstation has; other files go to the
// desktop's program for them.
bool abreNoPrograma(const QString& arquivo) {
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    // A name ending in .pdf is enough to come here, so a damaged PDF gets the message below
    // instead of going to the desktop.
    if (QFileInfo(caminho).isFile() && (ehPdf(caminho) || caminho.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))) {
        if (VisualizaPdf(caminho)) return true;
        ui::showMessage(QStringLiteral("Não foi possível abrir o arquivo %1: não é um documento PDF legível.").arg(caminho),
                        ui::MessageKind::Error);
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(caminho));
}

// The default printer prints the file; where the computer has none the user is told so and may print to
// a file through the print dialog. True only when the document went somewhere; `onde` says where.
bool imprimeNoPrograma(const QString& arquivo, QString& onde) {
    const QString caminho = QFileInfo(arquivo).absoluteFilePath();
    const bool pdf = ehPdf(caminho);
    const QString padrao = report::defaultPrinter();
    try {
        if (!padrao.isEmpty()) {
            if (pdf) {
                report::PrintOptions o;
                o.printerName = padrao;
                o.documentName = QFileInfo(caminho).fileName();
                report::printPdf(caminho, o);
            } else if (!QProcess::startDetached(QStringLiteral("lp"), {QStringLiteral("-d"), padrao, caminho})) {
                // The file goes as one argument (an absolute path, never read as an option), never through a shell.
                return false;
            }
            onde = QStringLiteral("na impressora padrão");
            return true;
        }
        if (!pdf) {
            ui::showMessage(QStringLiteral("Não há impressora instalada neste computador: o arquivo %1 não foi impresso.")
                                .arg(caminho),
                            ui::MessageKind::Warning);
            return false;
        }
        if (ui::ask(QStringLiteral("Não há impressora instalada neste computador: o documento não foi impresso.\n"
                                   "Deseja imprimi-lo em um arquivo?"),
                    ui::Buttons::YesNo, ui::mrYes, QStringLiteral("Impressão"), ui::MessageKind::Warning) != ui::mrYes)
            return false;
        ui::PrinterChoice escolha;
        // The dialog starts with the document's own name in the documents folder. The choice may
        // change there, so the text for onde is taken from escolha afterwards.
        escolha.outputFile =
            QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(QFileInfo(caminho).fileName());
        if (!ui::choosePrinter(escolha)) return false;
        report::printPdf(caminho, report::printOptions(escolha, QFileInfo(caminho).fileName()));
        onde = !escolha.outputFile.isEmpty() ? QStringLiteral("no arquivo %1").arg(escolha.outputFile)
                                             : QStringLiteral("na impressora %1").arg(escolha.printer);
        return true;
    } catch (const std::exception& e) {
        ui::showMessage(QString::fromUtf8(e.what()), ui::MessageKind::Error);
        return false;
    }
}

bool entregaAoDesktop(const QString& verbo, const QString& arquivo, QString& onde) {
    onde = QStringLiteral("na impressora padrão");
    if (abridor()) return abridor()(verbo, arquivo);
    if (verbo == QLatin1String("print")) return imprimeNoPrograma(arquivo, onde);
    return abreNoPrograma(arquivo);
}

}  // namespace

// --- Access key ---------------------------------------------------------------------------------------

QString ValidaChaveAcesso(const QString& chave, int uf, const QString& cnpj, const QDate& dataEmissao, int modelo,
                          int serie, int numero, const QString& cnpjAlternativo) {
    if (chave.length() != 44) return QStringLiteral("Chave de Acesso deve possuir 44 dígitos") + kCrLf;
    // The last digit is checked against the 43 before it. A wrong one returns at once, since
    // comparing the other parts of a mistyped key would tell little.
    if (DigitoModulo11(chave.left(43), 9, false) != chave.mid(43, 1))
        return QStringLiteral("Chave de Acesso Inválida!") + kCrLf;
    if (cnpj.isEmpty()) return {};

    QString linhas;
    auto linha = [&linhas](const char* texto) { linhas += QString::fromUtf8(texto) + kCrLf; };
    // The key holds, from position 1: state 2, year 2, month 2, issuer 14, model 2, series 3 and
    // number 9 digits. With "352403" at the start the state is 35, the year 24 and the month 03.
    // Differences are collected, so the user sees them together.
    if (numeroDaChave(chave, 1, 2) != uf) linha("   Estado inválido");
    if (chave.mid(4, 2) != dataEmissao.toString(QStringLiteral("MM"))) linha("   Mês Inválido");
    if (chave.mid(2, 2) != dataEmissao.toString(QStringLiteral("yy"))) linha("   Ano Inválido");

    // Notes the tax authority issues itself (series 890 to 899) carry its own issuer.
    bool serieDoFisco = false;
    try {
        // A series that is not a number counts here as not the authority's own; the comparison
        // further down reads it again and lets the exception out.
        const int s = numeroDaChave(chave, 23, 3);
        serieDoFisco = s >= 890 && s <= 899;
    } catch (const std::runtime_error&) {
        serieDoFisco = false;
    }
    const QString emitente = chave.mid(6, 14);
    // The key's issuer part has 14 characters, so an 11-digit number can match only with three
    // zeros in front.
    const bool confereCnpj = emitente == ZerosEsquerda(cnpj, 14);
    const bool confereAlternativo =
        !cnpjAlternativo.isEmpty() && emitente == ZerosEsquerda(cnpjAlternativo, 14);
    if (!serieDoFisco && !confereCnpj && !confereAlternativo) linha("   CNPJ/CPF inválido");

    if (numeroDaChave(chave, 21, 2) != modelo) linha("   Modelo inválido");
    if (numeroDaChave(chave, 23, 3) != serie) linha("   Série inválida");
    if (numeroDaChave(chave, 26, 9) != numero) linha("   Número inválido");

    if (linhas.isEmpty()) return {};
    return QStringLiteral("Divergencia entre Chave de Acesso e Informação Digitada na Nota: ") + kCrLf + linhas +
           QStringLiteral("Por Favor Corrija a Informação e Tente Novamente!");
}

// --- Bank-slip preconditions --------------------------------------------------------------------------

bool BoletoHomologado(const QString& textoConta, bool avisa, double especieCobranca, double contaCorrente) {
    db::Query q;
    q.setSql(QStringLiteral("SELECT hb.versao_patch, nvl(hb.homologado,0) homologado, hb.chave_boleto\n"
                            "  FROM korva_fin.homologacao_boleto hb\n"
                            " WHERE hb.id_especie_cobranca = :id_especie_cobranca\n"
                            "   AND hb.sequencial_conta_corrente = :sequencial_conta_corrente"));
    q.paramByName("id_especie_cobranca").setAsFloat(especieCobranca);
    q.paramByName("sequencial_conta_corrente").setAsFloat(contaCorrente);
    q.open();
    if (!q.isEmpty()) return true;
    // avisa changes only the message, not the answer. The format pads the billing kind to five
    // digits, 7 as 00007.
    if (avisa) {
        // The message keeps a slot for the system's version; no version is kept here, so it stays empty.
        const QString versao;
        advertencia(QStringLiteral("ATENÇÃO: Não está homologada a impressão de boleto para a conta ") + textoConta +
                    QStringLiteral(", espécie de cobrança ") + db::formatFloat(QStringLiteral("00000"), especieCobranca) +
                    versao +
                    QStringLiteral(" e não será possível a emissão do boleto, por favor, contacte o administrador do "
                                   "sistema!"));
    }
    return false;
}

bool TituloPermiteBoleto(double sequencialTituloReceber) {
    db::Query conta;
    // Both %1 take the same expression, so the account returned is also the one joined for its
    // number and digit. No row, for lack of the receivable, its bank or its account, answers false
    // without a message.
    conta.setSql(QStringLiteral("SELECT tr.id_especie_cobranca,\n"
                                "       %1 sequencial_conta_corrente,\n"
                                "       cc.numero_conta || '-' || cc.digito texto_conta\n"
                                "  FROM korva_fin.titulo_receber tr, korva_fin.banco bc, korva_fin.conta_corrente cc\n"
                                " WHERE tr.sequencial_titulo_receber = :sequencial_titulo_receber\n"
                                "   AND bc.codigo_banco = tr.codigo_banco\n"
                                "   AND cc.sequencial_conta_corrente = %1")
                     .arg(QLatin1String(kContaTitulo)));
    conta.paramByName("sequencial_titulo_receber").setAsFloat(sequencialTituloReceber);
    conta.open();
    if (conta.isEmpty()) return false;
    if (!BoletoHomologado(conta.fieldByName("texto_conta").asString(), true,
                          conta.fieldByName("id_especie_cobranca").asFloat(),
                          conta.fieldByName("sequencial_conta_corrente").asFloat()))
        return false;

    db::Query nota;
    nota.setSql(QStringLiteral("SELECT nf.situacao, nf.forma_emissao\n"
                               "  FROM korva_fin.titulo_receber tr, korva_fin.relacionamento_titulo_receber rtr,\n"
                               "       korva_mat.nota_saida ns, korva_nfe.nota_fiscal nf\n"
                               " WHERE tr.sequencial_titulo_receber = :sequencial_titulo_receber\n"
                               "   AND rtr.sequencial_titulo_receber = tr.sequencial_titulo_receber\n"
                               "   AND ns.sequencial_nota_saida = rtr.sequencial_nota_saida\n"
                               "   AND nf.id_nota_fiscal = ns.id_nota_fiscal"));
    nota.paramByName("sequencial_titulo_receber").setAsFloat(sequencialTituloReceber);
    nota.open();
    // One case refuses: a linked note with forma_emissao 1 whose situacao is not A. A receivable
    // without a note, or with another forma_emissao, is let through.
    if (nota.isEmpty() || nota.fieldByName("situacao").asString() == QLatin1String("A") ||
        nota.fieldByName("forma_emissao").asFloat() != 1)
        return true;
    advertencia(QStringLiteral("ATENÇÃO: o boleto só poderá ser impresso após a transmissão da nota !"));
    return false;
}

bool NotaPermiteBoleto(double sequencialNotaSaida) {
    db::Query grupos;
    // Receivables that share billing kind and account share the homologation answer, so the lowest
    // one speaks for its group: if 10 and 11 share both and 12 does not, 10 and 12 are checked.
    grupos.setSql(QStringLiteral("SELECT /*PRG# 4405*/ MIN(tr.sequencial_titulo_receber) sequencial_titulo_receber\n"
                                 "  FROM korva_fin.titulo_receber tr, korva_fin.banco bc,\n"
                                 "       korva_fin.relacionamento_titulo_receber rtr\n"
                                 " WHERE rtr.sequencial_nota_saida = :sequencial_nota_saida\n"
                                 "   AND tr.sequencial_titulo_receber = rtr.sequencial_titulo_receber\n"
                                 "   AND bc.codigo_banco = tr.codigo_banco\n"
                                 " GROUP BY tr.id_especie_cobranca, %1\n"
                                 " ORDER BY 1")
                      .arg(QLatin1String(kContaTitulo)));
    grupos.paramByName("sequencial_nota_saida").setAsFloat(sequencialNotaSaida);
    grupos.open();
    bool permite = true;
    // The loop goes on after a refusal, so that the warnings of later groups are shown too. A note
    // without receivables gives no rows and is allowed.
    for (; !grupos.eof(); grupos.next())
        if (!TituloPermiteBoleto(grupos.fieldByName("sequencial_titulo_receber").asFloat())) permite = false;
    return permite;
}

// --- Printing routines ------------------------------------------------------------------------------

void* RotinaExportadaModulo(const QString& nome) {
    // The name may come from configuration, so only a plain identifier reaches dlsym. It must
    // match the exported symbol exactly, as with extern "C" functions, since C++ names are
    // mangled.
    static const QRegularExpression identificador(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!identificador.match(nome).hasMatch()) return nullptr;

    // The module is the object file this very function was loaded from.
    Dl_info modulo{};
    if (!dladdr(reinterpret_cast<void*>(&RotinaExportadaModulo), &modulo) || !modulo.dli_fbase) return nullptr;
    // RTLD_NOLOAD gives a handle to the module already in memory and never loads a second copy.
    // Closing it later only drops that extra reference, so the address found stays valid.
    void* handle = modulo.dli_fname ? dlopen(modulo.dli_fname, RTLD_LAZY | RTLD_NOLOAD) : nullptr;
    const QByteArray simbolo = nome.toLatin1();
    void* rotina = dlsym(handle ? handle : RTLD_DEFAULT, simbolo.constData());
    if (handle) dlclose(handle);
    if (!rotina) return nullptr;
    // A handle's search also covers the libraries the module depends on: only the module's own counts.
    Dl_info dono{};
    if (!dladdr(rotina, &dono) || dono.dli_fbase != modulo.dli_fbase) return nullptr;
    return rotina;
}

void* RotinaImpressao(const QString& colunaConfiguracao) {
    const QString nome = ValorConfiguracao(colunaConfiguracao).toString().trimmed();
    // An empty column, a bad name and a symbol not found all end in the same exception, so the
    // result is never null.
    void* rotina = nome.isEmpty() ? nullptr : RotinaExportadaModulo(nome);
    if (!rotina) throw ErroCarregandoDll("erro tratado");
    return rotina;
}

bool ExecutaRotinaImpressao(const ColunaImpressao& coluna, const std::function<void(void* rotina)>& chamada) {
    void* rotina = nullptr;
    try {
        rotina = RotinaImpressao(QString::fromUtf8(coluna.coluna));
    } catch (const ErroCarregandoDll&) {
        ui::showMessage(QStringLiteral("Não foi possível executar a impressão ") + QString::fromUtf8(coluna.cauda),
                        ui::MessageKind::Error);
        return false;
    }
    // The call stands outside the try, so an exception from the printing itself reaches the
    // caller. True means that the routine was called, and chamada must cast the pointer to the
    // routine's real signature.
    chamada(rotina);
    return true;
}

// --- Files ---------------------------------------------------------------------------------------------

void DefineAbridorArquivos(AbridorArquivos a) { abridor() = std::move(a); }

bool AbreArquivo(const QString& arquivo) {
    QString onde;
    return QFileInfo::exists(arquivo) && entregaAoDesktop(QStringLiteral("open"), arquivo, onde);
}

bool AbreEndereco(const QString& endereco) {
    const QUrl url(endereco, QUrl::StrictMode);
    // Only http and https pass, so a file path or another scheme never reaches the desktop through
    // this routine.
    if (!url.isValid() || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return false;
    if (abridor()) return abridor()(QStringLiteral("open"), endereco);
    return QDesktopServices::openUrl(url);
}

bool ImprimeArquivo(const QString& arquivo, QString* onde) {
    QString destino;
    const bool impresso = QFileInfo::exists(arquivo) && entregaAoDesktop(QStringLiteral("print"), arquivo, destino);
    // On failure onde is emptied, even though entregaAoDesktop may already have written a place to
    // destino.
    if (onde) *onde = impresso ? destino : QString();
    return impresso;
}

namespace {

// One qpdf document, freed with the scope.
struct DocumentoPdf {
    qpdf_data d = qpdf_init();
    // qpdf keeps the file-name pointer given to qpdf_read and qpdf_init_write and uses it later
    // (lazy reads, the actual write), so the encoded name lives as long as the document.
    QByteArray nome;
    DocumentoPdf() = default;
    DocumentoPdf(const DocumentoPdf&) = delete;
    DocumentoPdf& operator=(const DocumentoPdf&) = delete;
    // The destructor's body runs before nome is destroyed, so the file name is still valid during
    // the cleanup. Copies are forbidden above because two owners would release the same handle
    // twice.
    ~DocumentoPdf() { qpdf_cleanup(&d); }
    // Raises the library's text when the last call failed.
    void confere(QPDF_ERROR_CODE codigo) const {
        // QPDF_ERRORS is tested as a bit, so a call that gives only warnings goes on. A pending
        // error raises even when the code passed in shows none.
        if (!(codigo & QPDF_ERRORS) && !qpdf_has_error(d)) return;
        const qpdf_error e = qpdf_get_error(d);
        throw std::runtime_error(e ? qpdf_get_error_full_text(d, e) : "PDF error");
    }
};

}  // namespace

// The result goes to the temporary folder under the given name and replaces a file already there.
// Pages follow the order of arquivos; an empty list gives a document without pages.
QString UnePDFs(const QStringList& arquivos, const QString& nomeSaida) {
    const QString saida = QDir(QDir::tempPath()).filePath(nomeSaida);
    DocumentoPdf unido;
    unido.confere(qpdf_empty_pdf(unido.d));
    // A list keeps each element in place as it grows; DocumentoPdf cannot be copied or moved,
    // which a growing vector would need.
    std::list<DocumentoPdf> fontes;  // alive until the merged file is written
    for (const QString& arquivo : arquivos) {
        DocumentoPdf& fonte = fontes.emplace_back();
        fonte.nome = QFile::encodeName(arquivo);
        fonte.confere(qpdf_read(fonte.d, fonte.nome.constData(), nullptr));
        const int paginas = qpdf_get_num_pages(fonte.d);
        // The page count comes without an error code: a negative number is the sign of failure and
        // is turned into one for confere.
        fonte.confere(paginas < 0 ? QPDF_ERRORS : QPDF_SUCCESS);
        for (int i = 0; i < paginas; ++i)
            unido.confere(qpdf_add_page(unido.d, fonte.d, qpdf_get_page_n(fonte.d, size_t(i)), QPDF_FALSE));
    }
    unido.nome = QFile::encodeName(saida);
    // qpdf_init_write only sets the target; qpdf_write does the work and may still read from the
    // sources then.
    unido.confere(qpdf_init_write(unido.d, unido.nome.constData()));
    unido.confere(qpdf_write(unido.d));
    return saida;
}

QString PastaDadosComuns() {
    // For example, with ~/.local/share, /usr/local/share and /usr/share the result is /usr/share.
    // With the user's folder alone the result is empty.
    const QStringList pastas = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The first entry is the user's own; the system-wide ones follow.
    return pastas.size() > 1 ? pastas.last() : QString();
}

QString NomeArquivoValido(const QString& texto) {
    // Each forbidden character becomes one hyphen: "NF 12/2024: A" gives "NF 12-2024- A". The
    // slash is among them, so pass a file name, not a whole path.
    static const QString proibidos = QStringLiteral("\"*/:<>?\\|");
    QString nome = texto;
    for (QChar& c : nome)
        if (proibidos.contains(c)) c = u'-';
    return nome;
}

// --- Printer queue --------------------------------------------------------------------------------------

int TrabalhosImpressora(const QString& impressora) {
    QProcess lpstat;
    // lpstat -o writes one line for each queued job, of all printers when none is named, so the
    // lines are the count.
    QStringList argumentos{QStringLiteral("-o")};
    if (!impressora.isEmpty()) argumentos << impressora;
    lpstat.start(QStringLiteral("lpstat"), argumentos);
    // A missing lpstat, an error or more than 5 seconds counts as no jobs, and
    // AguardaFilaImpressora then ends its wait with true.
    if (!lpstat.waitForFinished(5000) || lpstat.exitStatus() != QProcess::NormalExit || lpstat.exitCode() != 0) {
        lpstat.kill();
        return 0;
    }
    const QString saida = QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    return int(saida.split(u'\n', Qt::SkipEmptyParts).size());
}

bool AguardaFilaImpressora(const QString& impressora, int limiteMs) {
    QElapsedTimer relogio;
    relogio.start();
    while (TrabalhosImpressora(impressora) > 0) {
        // The queue is read before the limit is tested, so an empty queue gives true even with
        // limiteMs 0. With 1200 and a busy queue the tests fall at about 0, 500, 1000 and 1500 ms,
        // plus lpstat's own time, and the last gives false.
        if (relogio.elapsed() >= limiteMs) return false;
        ui::waitProcessingMessages(500);
    }
    return true;
}

// --- Grid export -----------------------------------------------------------------------------------------

void ExportaGridExcel(ui::GridView& grid) {
    ui::FileDialogOptions opcoes;
    opcoes.caption = QStringLiteral("Exportar dados do grid");
    opcoes.filter = QStringLiteral("Excel XLSX (*.xlsx)|*.xlsx");
    opcoes.defaultExtension = QStringLiteral("xlsx");
    const QString arquivo = ui::saveFileName(opcoes);
    if (arquivo.isEmpty()) return;
    if (QFileInfo::exists(arquivo) &&
        ui::ask(QStringLiteral("Arquivo já existe. Deseja substituí-lo?"), ui::Buttons::YesNo) != ui::mrYes)
        return;
    // The check ignores case and comes before the grid is read, so a name such as dados.csv raises
    // and writes nothing.
    if (QFileInfo(arquivo).suffix().toUpper() != QLatin1String("XLSX"))
        throw std::runtime_error("Extensão de arquivo não suportada!");

    report::Table tabela;
    // colunas keeps the original indexes of the visible columns: with column 1 of three hidden, 0
    // and 2 are kept, and each row takes its values in the same order as the labels.
    QList<int> colunas;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.queryModel()->shownColumn(c).visible) {
            colunas << c;
            tabela.labels << grid.queryModel()->columnCaption(c);
        }
    for (int i = 0; i < grid.displayedRowCount(); ++i) {
        QVariantList linha;
        for (int c : colunas) linha << grid.displayedValue(i, c);
        tabela.rows << linha;
    }
    report::exportXlsx(tabela, arquivo);
    ui::showMessage(QStringLiteral("Exportação do grid concluída."), ui::MessageKind::Information);
}
