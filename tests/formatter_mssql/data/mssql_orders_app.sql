-- An order application's deployment and maintenance batches: tables, indexes, procedures with
-- TRY/CATCH, MERGE with OUTPUT, reports, cursors, dynamic SQL, security and housekeeping.
-- Each batch between lines "@@@@" is a case.
@@@@
SET NOCOUNT ON;
GO
@@@@
IF OBJECT_ID('dbo.OrderAudit', 'U') IS NOT NULL
    DROP TABLE dbo.OrderAudit;
GO
@@@@
CREATE TABLE dbo.OrderAudit (
    AuditId      INT IDENTITY(1,1) NOT NULL CONSTRAINT PK_OrderAudit PRIMARY KEY CLUSTERED,
    OrderId      INT NOT NULL,
    ActionCode   CHAR(1) NOT NULL,
    ChangedBy    SYSNAME NOT NULL CONSTRAINT DF_OrderAudit_ChangedBy DEFAULT SUSER_SNAME(),
    ChangedAt    DATETIME2(3) NOT NULL CONSTRAINT DF_OrderAudit_ChangedAt DEFAULT SYSUTCDATETIME(),
    OldTotal     DECIMAL(18, 2) NULL,
    NewTotal     DECIMAL(18, 2) NULL
);
GO
@@@@
CREATE NONCLUSTERED INDEX IX_OrderAudit_OrderId
    ON dbo.OrderAudit (OrderId, ChangedAt DESC)
    INCLUDE (ActionCode, NewTotal)
    WITH (FILLFACTOR = 90, ONLINE = ON);
GO
@@@@
CREATE UNIQUE INDEX UX_Customer_Email ON dbo.Customer (Email) WHERE Email IS NOT NULL;
GO
@@@@
ALTER TABLE dbo.Orders ADD ShippedAt DATETIME2(0) NULL, Carrier NVARCHAR(40) NULL;
GO
@@@@
ALTER TABLE dbo.Orders ALTER COLUMN Carrier NVARCHAR(80) NOT NULL;
GO
@@@@
ALTER TABLE dbo.Orders WITH CHECK ADD CONSTRAINT FK_Orders_Customer FOREIGN KEY (CustomerId) REFERENCES dbo.Customer (CustomerId) ON DELETE CASCADE;
GO
@@@@
ALTER TABLE dbo.Orders DROP CONSTRAINT DF_Orders_Status;
GO
@@@@
ALTER TABLE dbo.Orders DROP COLUMN LegacyCode;
GO
@@@@
CREATE OR ALTER PROCEDURE dbo.usp_CloseOrder
    @OrderId INT,
    @ClosedBy NVARCHAR(128) = NULL,
    @RowsClosed INT OUTPUT
AS
BEGIN
    SET NOCOUNT ON;
    SET XACT_ABORT ON;
    BEGIN TRY
        BEGIN TRANSACTION;
        UPDATE o
           SET o.Status = 'C',
               o.ClosedAt = SYSUTCDATETIME(),
               o.ClosedBy = COALESCE(@ClosedBy, SUSER_SNAME())
          FROM dbo.Orders AS o
         WHERE o.OrderId = @OrderId
           AND o.Status <> 'C';
        SET @RowsClosed = @@ROWCOUNT;
        IF @RowsClosed = 0
            THROW 50001, 'Order not found or already closed.', 1;
        INSERT INTO dbo.OrderAudit (OrderId, ActionCode) VALUES (@OrderId, 'C');
        COMMIT TRANSACTION;
    END TRY
    BEGIN CATCH
        IF @@TRANCOUNT > 0
            ROLLBACK TRANSACTION;
        DECLARE @msg NVARCHAR(4000) = ERROR_MESSAGE();
        RAISERROR(@msg, 16, 1);
        RETURN -1;
    END CATCH
    RETURN 0;
END
GO
@@@@
DECLARE @Changes TABLE (ActionTaken NVARCHAR(10), ProductId INT, OldPrice MONEY, NewPrice MONEY);
MERGE dbo.Product AS tgt
USING (SELECT ProductId, ListPrice FROM staging.ProductPrice WHERE BatchId = 42) AS src
   ON tgt.ProductId = src.ProductId
WHEN MATCHED AND tgt.ListPrice <> src.ListPrice THEN
    UPDATE SET tgt.ListPrice = src.ListPrice, tgt.ModifiedAt = GETDATE()
WHEN NOT MATCHED BY TARGET THEN
    INSERT (ProductId, ListPrice, ModifiedAt) VALUES (src.ProductId, src.ListPrice, GETDATE())
WHEN NOT MATCHED BY SOURCE AND tgt.Discontinued = 0 THEN
    UPDATE SET tgt.Discontinued = 1
OUTPUT $action, inserted.ProductId, deleted.ListPrice, inserted.ListPrice INTO @Changes;
SELECT ActionTaken, COUNT(*) AS Cnt FROM @Changes GROUP BY ActionTaken;
GO
@@@@
WITH RankedSales AS (
    SELECT s.SalesPersonId,
           s.Region,
           SUM(s.Amount) AS Total,
           RANK() OVER (PARTITION BY s.Region ORDER BY SUM(s.Amount) DESC) AS Rnk
    FROM dbo.Sales AS s
    WHERE s.SaleDate >= DATEADD(MONTH, -3, CAST(GETDATE() AS DATE))
    GROUP BY s.SalesPersonId, s.Region
)
SELECT r.Region, p.FullName, r.Total
FROM RankedSales AS r
JOIN dbo.Person AS p ON p.PersonId = r.SalesPersonId
WHERE r.Rnk <= 3
ORDER BY r.Region, r.Rnk;
GO
@@@@
WITH OrgChart (EmployeeId, ManagerId, Lvl, Path) AS (
    SELECT EmployeeId, ManagerId, 0, CAST(EmployeeId AS VARCHAR(400))
    FROM dbo.Employee WHERE ManagerId IS NULL
    UNION ALL
    SELECT e.EmployeeId, e.ManagerId, oc.Lvl + 1, CAST(oc.Path + '/' + CAST(e.EmployeeId AS VARCHAR(10)) AS VARCHAR(400))
    FROM dbo.Employee AS e
    INNER JOIN OrgChart AS oc ON e.ManagerId = oc.EmployeeId
)
SELECT * FROM OrgChart OPTION (MAXRECURSION 50);
GO
@@@@
SELECT c.CustomerId, c.Name, lo.OrderId, lo.OrderDate
FROM dbo.Customer AS c
CROSS APPLY (
    SELECT TOP (3) o.OrderId, o.OrderDate
    FROM dbo.Orders AS o
    WHERE o.CustomerId = c.CustomerId
    ORDER BY o.OrderDate DESC
) AS lo;
GO
@@@@
SELECT c.CustomerId, x.LastOrder
FROM dbo.Customer c
OUTER APPLY (SELECT MAX(OrderDate) AS LastOrder FROM dbo.Orders o WHERE o.CustomerId = c.CustomerId) x;
GO
@@@@
SELECT OrderId, OrderDate, Amount,
       SUM(Amount) OVER (PARTITION BY CustomerId ORDER BY OrderDate ROWS BETWEEN UNBOUNDED PRECEDING AND CURRENT ROW) AS RunningTotal,
       LAG(Amount, 1, 0) OVER (PARTITION BY CustomerId ORDER BY OrderDate) AS PrevAmount,
       ROW_NUMBER() OVER (ORDER BY OrderDate) AS rn
FROM dbo.Orders;
GO
@@@@
SELECT OrderId, OrderDate FROM dbo.Orders ORDER BY OrderDate DESC OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY;
GO
@@@@
IF OBJECT_ID('tempdb..#Work') IS NOT NULL DROP TABLE #Work;
CREATE TABLE #Work (Id INT PRIMARY KEY, Payload NVARCHAR(MAX));
INSERT INTO #Work (Id, Payload)
SELECT TOP (1000) OrderId, Notes FROM dbo.Orders WITH (NOLOCK) WHERE Notes IS NOT NULL;
SELECT Id, Payload INTO #Work2 FROM #Work WHERE LEN(Payload) > 100;
DROP TABLE #Work;
GO
@@@@
DECLARE @sql NVARCHAR(MAX), @table SYSNAME = N'Orders', @minId INT = 100;
SET @sql = N'SELECT COUNT(*) FROM dbo.' + QUOTENAME(@table) + N' WHERE OrderId > @p';
EXEC sp_executesql @sql, N'@p INT', @p = @minId;
GO
@@@@
EXEC (N'UPDATE STATISTICS dbo.Orders WITH FULLSCAN');
GO
@@@@
DECLARE @id INT, @name NVARCHAR(100);
DECLARE cur CURSOR LOCAL FAST_FORWARD FOR
    SELECT CustomerId, Name FROM dbo.Customer WHERE IsActive = 1;
OPEN cur;
FETCH NEXT FROM cur INTO @id, @name;
WHILE @@FETCH_STATUS = 0
BEGIN
    PRINT CONCAT('Customer ', @id, ': ', @name);
    FETCH NEXT FROM cur INTO @id, @name;
END
CLOSE cur;
DEALLOCATE cur;
GO
@@@@
DECLARE @i INT = 0;
WHILE @i < 10
BEGIN
    SET @i += 1;
    IF @i % 2 = 0 CONTINUE;
    IF @i > 7 BREAK;
    PRINT @i;
END
GO
@@@@
IF EXISTS (SELECT 1 FROM sys.indexes WHERE name = 'IX_Orders_Status' AND object_id = OBJECT_ID('dbo.Orders'))
BEGIN
    DROP INDEX IX_Orders_Status ON dbo.Orders;
END
ELSE
BEGIN
    PRINT 'Index not present';
END
GO
@@@@
CREATE OR ALTER VIEW dbo.vActiveCustomers
WITH SCHEMABINDING
AS
SELECT CustomerId, Name, Email FROM dbo.Customer WHERE IsActive = 1;
GO
@@@@
CREATE OR ALTER FUNCTION dbo.fn_OrdersFor (@CustomerId INT)
RETURNS TABLE
AS
RETURN (
    SELECT OrderId, OrderDate, Amount FROM dbo.Orders WHERE CustomerId = @CustomerId
);
GO
@@@@
CREATE FUNCTION dbo.fn_FullName (@First NVARCHAR(50), @Last NVARCHAR(50))
RETURNS NVARCHAR(101)
WITH SCHEMABINDING
AS
BEGIN
    RETURN LTRIM(RTRIM(ISNULL(@First, '') + ' ' + ISNULL(@Last, '')));
END
GO
@@@@
CREATE TRIGGER dbo.trg_Orders_Audit ON dbo.Orders
AFTER UPDATE
AS
BEGIN
    SET NOCOUNT ON;
    INSERT INTO dbo.OrderAudit (OrderId, ActionCode, OldTotal, NewTotal)
    SELECT i.OrderId, 'U', d.Total, i.Total
    FROM inserted i JOIN deleted d ON d.OrderId = i.OrderId
    WHERE i.Total <> d.Total;
END
GO
@@@@
UPDATE TOP (500) dbo.Orders SET Archived = 1 OUTPUT inserted.OrderId INTO dbo.ArchivedIds (OrderId) WHERE OrderDate < '20200101';
GO
@@@@
DELETE FROM dbo.OrderAudit WHERE ChangedAt < DATEADD(YEAR, -2, SYSUTCDATETIME());
GO
@@@@
DELETE a FROM dbo.OrderAudit a INNER JOIN dbo.Orders o ON o.OrderId = a.OrderId WHERE o.Archived = 1;
GO
@@@@
SELECT *
FROM (SELECT Region, YEAR(SaleDate) AS Yr, Amount FROM dbo.Sales) AS src
PIVOT (SUM(Amount) FOR Yr IN ([2022], [2023], [2024])) AS pvt;
GO
@@@@
SELECT o.OrderId,
       CASE WHEN o.Total >= 1000 THEN 'Large' WHEN o.Total >= 100 THEN 'Medium' ELSE 'Small' END AS SizeBand,
       IIF(o.ShippedAt IS NULL, 'Pending', 'Shipped') AS ShipState,
       TRY_CONVERT(DATE, o.RawDate, 112) AS ParsedDate,
       STRING_AGG(l.Sku, ',') WITHIN GROUP (ORDER BY l.Sku) AS Skus
FROM dbo.Orders o
LEFT JOIN dbo.OrderLine l ON l.OrderId = o.OrderId
GROUP BY o.OrderId, o.Total, o.ShippedAt, o.RawDate;
GO
@@@@
SELECT Name FROM dbo.Customer FOR XML PATH('Customer'), ROOT('Customers');
GO
@@@@
SELECT j.[key], j.[value] FROM OPENJSON(@json) AS j;
GO
@@@@
BEGIN TRAN;
SAVE TRANSACTION BeforeCleanup;
TRUNCATE TABLE staging.ProductPrice;
COMMIT;
GO
@@@@
GRANT EXECUTE ON dbo.usp_CloseOrder TO AppRole;
GO
@@@@
CREATE SCHEMA reporting AUTHORIZATION dbo;
GO
@@@@
CREATE SEQUENCE dbo.InvoiceNumbers AS BIGINT START WITH 1000 INCREMENT BY 1;
GO
@@@@
SELECT NEXT VALUE FOR dbo.InvoiceNumbers AS InvoiceNo;
GO
@@@@
WAITFOR DELAY '00:00:05';
GO
@@@@
INSERT INTO dbo.Region (RegionCode, Name) VALUES ('N', N'North'), ('S', N'South'), ('E', N'East');
GO
@@@@
SELECT DISTINCT c.Country FROM dbo.Customer AS c WHERE EXISTS (SELECT 1 FROM dbo.Orders AS o WHERE o.CustomerId = c.CustomerId) ORDER BY 1;
GO
@@@@
CREATE TABLE dbo.Invoice (
    InvoiceId INT NOT NULL,
    Total AS (Qty * UnitPrice) PERSISTED,
    Qty INT NOT NULL,
    UnitPrice MONEY NOT NULL,
    RowVer ROWVERSION,
    CONSTRAINT PK_Invoice PRIMARY KEY NONCLUSTERED (InvoiceId),
    CONSTRAINT CK_Invoice_Qty CHECK (Qty > 0)
) ON [PRIMARY];
GO
@@@@
CREATE CLUSTERED COLUMNSTORE INDEX CCI_Fact ON dbo.FactSales;
GO
@@@@
ALTER INDEX ALL ON dbo.Orders REBUILD WITH (ONLINE = ON);
GO
@@@@
ALTER INDEX IX_Orders_Date ON dbo.Orders REORGANIZE;
GO
@@@@
ALTER TABLE dbo.Orders NOCHECK CONSTRAINT ALL;
GO
@@@@
ALTER TABLE dbo.Orders ADD CONSTRAINT DF_Orders_Status DEFAULT ('N') FOR Status;
GO
@@@@
EXEC sp_rename 'dbo.Orders.Carrier', 'ShipCarrier', 'COLUMN';
GO
@@@@
EXEC dbo.usp_CloseOrder @OrderId = 5, @RowsClosed = @n OUTPUT;
GO
@@@@
SELECT TOP (10) WITH TIES Name, Score FROM dbo.Players ORDER BY Score DESC;
GO
@@@@
SELECT o.OrderId, STUFF((SELECT ',' + l.Sku FROM dbo.OrderLine l WHERE l.OrderId = o.OrderId FOR XML PATH('')), 1, 1, '') AS Skus FROM dbo.Orders o;
GO
@@@@
SELECT value FROM STRING_SPLIT(@list, ',') WHERE RTRIM(value) <> '';
GO
@@@@
SELECT CustomerId, Amount, NTILE(4) OVER (ORDER BY Amount) AS Quartile, PERCENT_RANK() OVER (ORDER BY Amount) AS Pr FROM dbo.Sales;
GO
@@@@
SELECT FORMAT(OrderDate, 'yyyy-MM') AS Mon, EOMONTH(OrderDate) AS MonthEnd, DATEFROMPARTS(YEAR(OrderDate), 1, 1) AS YearStart FROM dbo.Orders;
GO
@@@@
SELECT * FROM dbo.Orders o WHERE o.OrderDate >= @from AND o.OrderDate < DATEADD(DAY, 1, @to) OPTION (RECOMPILE);
GO
@@@@
UPDATE dbo.Stock SET Qty = Qty - l.Qty FROM dbo.Stock s INNER JOIN @lines l ON l.Sku = s.Sku;
GO
@@@@
INSERT INTO dbo.Log (Msg) EXEC dbo.usp_GetMessages @since = '2024-01-01';
GO
@@@@
DECLARE @t TABLE (Id INT);
INSERT @t VALUES (1), (2);
GO
@@@@
SELECT u.Name, x.Tag FROM dbo.Users u CROSS APPLY STRING_SPLIT(u.Tags, ';') AS x(Tag);
GO
@@@@
SELECT * FROM dbo.Product FOR SYSTEM_TIME AS OF '2024-01-01T00:00:00';
GO
@@@@
SELECT JSON_VALUE(Doc, '$.customer.name') AS Name FROM dbo.Docs WHERE ISJSON(Doc) = 1;
GO
@@@@
SELECT Id, Doc FROM dbo.Docs FOR JSON PATH, INCLUDE_NULL_VALUES;
GO
@@@@
CREATE TYPE dbo.IdList AS TABLE (Id INT PRIMARY KEY);
GO
@@@@
CREATE PROCEDURE dbo.usp_Touch @Ids dbo.IdList READONLY
AS
SET NOCOUNT ON;
UPDATE t SET Touched = 1 FROM dbo.Things t JOIN @Ids i ON i.Id = t.Id;
GO
@@@@
BEGIN TRY
    EXEC dbo.usp_Risky;
END TRY
BEGIN CATCH
    SELECT ERROR_NUMBER() AS Num, ERROR_LINE() AS Line, ERROR_PROCEDURE() AS Proc;
    THROW;
END CATCH;
GO
@@@@
IF @@ERROR <> 0 GOTO Failed;
PRINT 'ok';
Failed:
PRINT 'failed';
GO
@@@@
CREATE LOGIN AppUser WITH PASSWORD = 'x', CHECK_POLICY = OFF;
GO
@@@@
CREATE USER AppUser FOR LOGIN AppUser WITH DEFAULT_SCHEMA = dbo;
GO
@@@@
ALTER ROLE db_datareader ADD MEMBER AppUser;
GO
@@@@
DENY DELETE ON dbo.Orders TO AppUser;
GO
@@@@
USE master;
GO
@@@@
DBCC CHECKDB (N'Shop') WITH NO_INFOMSGS;
GO
@@@@
BACKUP DATABASE Shop TO DISK = N'D:\bak\shop.bak' WITH COMPRESSION, INIT;
GO
@@@@
SET TRANSACTION ISOLATION LEVEL SNAPSHOT;
GO
@@@@
SELECT COUNT_BIG(*) FROM dbo.Orders WITH (INDEX(IX_Orders_Date), NOLOCK);
GO
@@@@
SELECT * FROM OPENQUERY(LinkedSrv, 'SELECT * FROM remote.tbl');
GO
@@@@
DROP PROCEDURE IF EXISTS dbo.usp_Old;
GO
@@@@
DROP TABLE IF EXISTS dbo.Tmp, dbo.Tmp2;
GO
@@@@
CREATE STATISTICS st_Orders_Date ON dbo.Orders (OrderDate) WITH FULLSCAN;
GO
@@@@
SELECT * INTO #x FROM dbo.Orders WHERE 1 = 0;
GO
@@@@
SELECT a.Id FROM dbo.A a WHERE a.Id NOT IN (SELECT b.AId FROM dbo.B b WHERE b.AId IS NOT NULL) EXCEPT SELECT Id FROM dbo.C;
GO
@@@@
WITH x AS (SELECT Id, ROW_NUMBER() OVER (PARTITION BY Email ORDER BY Id) rn FROM dbo.Customer) DELETE FROM x WHERE rn > 1;
GO
@@@@
ENABLE TRIGGER dbo.trg_Orders_Audit ON dbo.Orders;
GO
@@@@
CREATE SYNONYM dbo.RemoteOrders FOR LinkedSrv.Shop.dbo.Orders;
GO
