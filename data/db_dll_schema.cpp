// Schema queries and column addition.

#include "data/db_dll.h"

#include "data/db_dll_internal.h"
#include "data/instances.h"
#include "platform/vb/msgbox.h"
#include "platform/vb/vb.h"
#include "platform/win/clsutilidades.h"

using namespace dbdll;

namespace {

// Both names are trimmed and compared without regard to case, so a schema value " Articulos "
// matches "ARTICULOS"; a null value goes through ClsUtilidades::ValorCampo first.
bool MismoNombre(const QVariant& a, const QString& b) {
    return Trim(ClsUtilidades::ValorCampo(a)).compare(Trim(b), Qt::CaseInsensitive) == 0;
}

// Errors of the schema operations go to the shared instance's error box.
OnError ErrorEsquema(const QString& rutina) {
    // Whichever instance runs the schema operation, the shared instance gDatos shows the error
    // box, and the operator's answer becomes the step's resume choice.
    return [rutina](const ado::Error& e) {
        return ResumeFor(gDatos().TratamientoErrores(e, std::nullopt, rutina));
    };
}

// "la tabla X" or "las tablas X, Y".
QString Enumera(const char* singular, const char* plural, const QStringList& nombres) {
    // The singular form is chosen only for exactly one name: ("la tabla", "las tablas", {A, B})
    // gives "las tablas A, B".
    return QString::fromUtf8(nombres.size() == 1 ? singular : plural) + QLatin1Char(' ') +
           nombres.join(QStringLiteral(", "));
}

QString NombreDeColumna(const QString& tabla, const QString& columna) {
    // A column name with a space is bracketed: table MA_X and column "Precio Venta" give
    // "MA_X.[Precio Venta]".
    return tabla + QLatin1Char('.') +
           (columna.contains(QLatin1Char(' ')) ? QLatin1Char('[') + columna + QLatin1Char(']')
                                               : columna);
}

// A flag may be a bit or a number (0/1); an amount, a number or currency.
bool DeLaClase(int tipo, DB_Dll::ClaseDato clase) {
    // Cualquiera falls through to true, so a column required without a class passes whatever its
    // ADO type.
    switch (clase) {
    case DB_Dll::ClaseDato::Numero:
        return DB_Dll::ADONumeric(tipo) || DB_Dll::ADOCurrency(tipo);
    case DB_Dll::ClaseDato::Fecha:
        return DB_Dll::adodate(tipo);
    case DB_Dll::ClaseDato::Marca:
        return DB_Dll::ADOBoolean(tipo) || DB_Dll::ADONumeric(tipo);
    case DB_Dll::ClaseDato::Texto:
        return DB_Dll::ADOText(tipo);
    case DB_Dll::ClaseDato::Cualquiera:
        break;
    }
    return true;
}

QString NombreDeClase(DB_Dll::ClaseDato clase) {
    switch (clase) {
    case DB_Dll::ClaseDato::Numero:
        return QStringLiteral("numérica");
    case DB_Dll::ClaseDato::Fecha:
        return QStringLiteral("de fecha");
    case DB_Dll::ClaseDato::Marca:
        return QStringLiteral("de sí/no o numérica");
    case DB_Dll::ClaseDato::Texto:
        return QStringLiteral("de texto");
    case DB_Dll::ClaseDato::Cualquiera:
        break;
    }
    return QString();
}

} // namespace

// The read is kept in esquema_ until ExigeTablasRequeridas resets it, so repeated FaltaEnLaBase
// calls cost one schema read.
const DB_Dll::EsquemaLeido& DB_Dll::LeeEsquema() {
    if (esquema_)
        return *esquema_;
    EsquemaLeido leido;
    // Oracle's columns are not asked for, as ExisteCampoDB does not ask.
    leido.conColumnas = Motor() != MotorSQL::Oracle;
    const QString tabla = QStringLiteral("TABLE_NAME");
    // Without columns each table or view gets an entry with an empty column map, so FaltaEnLaBase
    // can judge only whether objects exist.
    if (!leido.conColumnas) {
        for (ado::RecordsetPtr rs = cnn()->OpenSchema(ado::adSchemaTables); !rs->EOF();
             rs->MoveNext())
            leido.objetos[rs->value(tabla).toString().toUpper()];
    } else {
        // Fills objetos[TABLE][COLUMN] = DATA_TYPE, both names upper-cased; the four criteria are
        // catalog, schema, table and column, and an empty list asks for all.
        const auto lee = [&](const QVariantList& criterio) {
            for (ado::RecordsetPtr rs = cnn()->OpenSchema(ado::adSchemaColumns, criterio);
                 !rs->EOF(); rs->MoveNext())
                leido.objetos[rs->value(tabla).toString().toUpper()]
                             [rs->value(QStringLiteral("COLUMN_NAME")).toString().toUpper()] =
                    rs->value(QStringLiteral("DATA_TYPE")).toInt();
        };
        try {
            // Every column of every table and view at once: start-up asks
            // this of some fifty objects.
            lee({});
        } catch (const ado::Exception&) {
            // A view left over a table dropped since has no columns to give:
            // each object on its own, and such a view counts as missing.
            cnn()->errors().Clear();
            // The failed all-at-once read may have left some objects half-filled; starting empty
            // keeps the per-object pass from mixing with it.
            leido.objetos.clear();
            QStringList nombres;
            for (ado::RecordsetPtr rs = cnn()->OpenSchema(ado::adSchemaTables); !rs->EOF();
                 rs->MoveNext())
                nombres << rs->value(tabla).toString();
            for (const QString& n : nombres) {
                try {
                    // The table name is the third criterion; an object whose read throws gets no
                    // entry, so FaltaEnLaBase reports it as missing.
                    lee({QVariant(), QVariant(), QVariant(n), QVariant()});
                } catch (const ado::Exception&) {
                    // Cleared so that the skipped failure does not stay in the connection's
                    // Errors, where callers look for the outcome of a statement.
                    cnn()->errors().Clear();
                }
            }
        }
    }
    esquema_ = std::move(leido);
    return *esquema_;
}

// Names are looked up upper-cased; a missing table skips its columns. Example: table A missing,
// column T.C missing, U.D text where Numero is required gives "le faltan la tabla A y la columna
// T.C y es de otro tipo la columna U.D (debe ser numérica).".
QString DB_Dll::FaltaEnLaBase(const QList<TablaRequerida>& tablas, bool vistas) {
    const EsquemaLeido& leido = LeeEsquema();
    QStringList faltanTablas, faltanColumnas, otraClase;
    for (const TablaRequerida& t : tablas) {
        const auto objeto = leido.objetos.constFind(t.tabla.toUpper());
        if (objeto == leido.objetos.cend()) {
            faltanTablas << t.tabla;
            continue;
        }
        if (!leido.conColumnas)
            continue;
        for (const ColumnaRequerida& c : t.columnas) {
            const auto tipo = objeto->constFind(c.nombre.toUpper());
            if (tipo == objeto->cend())
                faltanColumnas << NombreDeColumna(t.tabla, c.nombre);
            else if (!DeLaClase(*tipo, c.clase))
                otraClase << NombreDeColumna(t.tabla, c.nombre) + QStringLiteral(" (debe ser ") +
                                 NombreDeClase(c.clase) + QLatin1Char(')');
        }
    }
    QString texto;
    if (!faltanTablas.isEmpty() || !faltanColumnas.isEmpty()) {
        QStringList falta;
        if (!faltanTablas.isEmpty())
            falta << (vistas ? Enumera("la vista", "las vistas", faltanTablas)
                             : Enumera("la tabla", "las tablas", faltanTablas));
        if (!faltanColumnas.isEmpty())
            falta << Enumera("la columna", "las columnas", faltanColumnas);
        // The singular verb is used only when exactly one table or column is missing in total;
        // columns of another class are counted apart.
        texto = (faltanTablas.size() + faltanColumnas.size() == 1 ? QStringLiteral("le falta ")
                                                                  : QStringLiteral("le faltan ")) +
                falta.join(QStringLiteral(" y "));
    }
    if (!otraClase.isEmpty()) {
        if (!texto.isEmpty())
            texto += QStringLiteral(" y ");
        texto += otraClase.size() == 1 ? QStringLiteral("es de otro tipo ")
                                       : QStringLiteral("son de otro tipo ");
        texto += Enumera("la columna", "las columnas", otraClase);
    }
    // The closing period is added only to a non-empty text, so an empty result still means nothing
    // is lacking.
    return texto.isEmpty() ? texto : texto + QLatin1Char('.');
}

void DB_Dll::ExigeTablasRequeridas() {
    // Read afresh: the connection may reach another database than before.
    esquema_.reset();
    if (tablasRequeridas_.isEmpty())
        return;
    const QString falta = FaltaEnLaBase(tablasRequeridas_);
    if (falta.isEmpty())
        return;
    // The error is built by hand with SQLState 42000 and the cannot-open-database native number,
    // and it names the default database and what it lacks.
    ado::Error e;
    e.Number = ado::adErrUnspecified;
    e.SQLState = QStringLiteral("42000");
    e.NativeError = ado::nativeCannotOpenDatabase;
    e.Description =
        QStringLiteral("La base de datos \"%1\" no es una base de datos de la empresa: %2")
            .arg(cnn()->DefaultDatabase(), falta);
    e.Source = QStringLiteral("DB_Dll");
    // Closed, so that a retry with other values opens afresh.
    cnn()->Close();
    cnn()->raise(e);
}

// The statement uses SQL Server syntax: MA_X, Peso, float, no nulls, default 0 give "ALTER TABLE
// dbo.MA_X ADD Peso float Not Null  CONSTRAINT DF_MA_X_Peso DEFAULT (0)".
void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo,
                      bool PermiteNulos, const std::optional<QVariant>& ValorDefault) {
    QString sql;
    long afectados = 0;
    const std::vector<Step> steps = {
        [&] {
            sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo +
                  QStringLiteral(" ") + Tipo;
            sql += PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
            if (ValorDefault)
                sql += QStringLiteral(" CONSTRAINT DF_") + Trim(Tabla) + QStringLiteral("_") +
                       Trim(Campo) + QStringLiteral(" DEFAULT (") + vb::CStr(*ValorDefault) +
                       QStringLiteral(")");
        },
        [&] { EjecutaConsultaSQL(sql, afectados); },
    };
    // A failure in building or running the statement goes to the shared error box under the
    // routine name errAddField.
    RunSteps(steps, ErrorEsquema(QStringLiteral("errAddField")));
}

// Walks every table row from the schema until a trimmed, case-insensitive match; existe stays
// false unless a row matched.
bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool existe = false;
    ado::RecordsetPtr rs;
    const std::vector<Step> steps = {
        [&] { rs = cnn()->OpenSchema(ado::adSchemaTables); },
        [&] {
            while (!rs->EOF()) {
                if (MismoNombre(rs->value(QStringLiteral("TABLE_NAME")), Tabla)) {
                    existe = true;
                    return;
                }
                rs->MoveNext();
            }
        },
    };
    RunSteps(steps, ErrorEsquema(QStringLiteral("VerificaCampos")));
    return existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // The provider of the shared instance gDatos is read, not this instance's; with an Oracle
    // provider every column counts as present and no schema is read.
    if (ContainsCI(gDatos().gProveedor, QStringLiteral("ORACLE")))
        return true;
    bool existe = false;
    ado::RecordsetPtr rs;
    const std::vector<Step> steps = {
        [&] {
            // Narrowed to catalog gDBName and the given table, so only that table's columns are
            // scanned.
            rs = cnn()->OpenSchema(ado::adSchemaColumns,
                                   {QVariant(gDBName), QVariant(), QVariant(Tabla), QVariant()});
        },
        [&] {
            while (!rs->EOF()) {
                if (MismoNombre(rs->value(QStringLiteral("COLUMN_NAME")), Campo)) {
                    existe = true;
                    return;
                }
                rs->MoveNext();
            }
        },
    };
    RunSteps(steps, ErrorEsquema(QStringLiteral("VerificaCampos")));
    return existe;
}

// The result is true whichever path is taken; a table that is absent means no column is checked or
// added.
bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar,
                        const QString& Tipo, bool PermiteNulos,
                        const std::optional<QVariant>& ValorDefault) {
    if (!ExisteTablaDB(Tabla))
        return true;
    // The column is added only when it is absent and Agregar asks for it; on Oracle ExisteCampoDB
    // reports it present, so nothing is added there.
    if (!ExisteCampoDB(Tabla, Campo) && Agregar)
        AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
